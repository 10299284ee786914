#include "calc/CharacterPage.h"

#include "ui/Layout.h"
#include "ui/WordsLabel.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using ui::place;

namespace {

QComboBox *levelPicker(QWidget *parent, const QString &name, int x, int y, int w, const QString &text)
{
    auto *combo = place<QComboBox>(parent, name, x, y, w, 23);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setEditText(text);
    return combo;
}

QLineEdit *resultField(QWidget *parent, const QString &name, int x, int y, int w, int h = 23)
{
    auto *edit = place<QLineEdit>(parent, name, x, y, w, h);
    edit->setReadOnly(true);
    edit->setAlignment(Qt::AlignCenter);
    return edit;
}

void setTextColour(QWidget *w, const QColor &colour)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Text, colour);
    w->setPalette(pal);
}

} // namespace

CharacterPage::CharacterPage(const app::LevelBounds &bounds, QWidget *parent)
    : QWidget(parent)
    , m_bounds(bounds)
{
    setObjectName(QStringLiteral("Picture1"));

    m_frame1 = place<QGroupBox>(this, "Frame1", 8, 16, 537, 65);
    m_frame1->setTitle(QStringLiteral("等级-->经验(数字可选择或直接填写)"));
    m_label1 = place<WordsLabel>(m_frame1, "Label1", 8, 28, 273, 17);
    m_label1->setWords({{0, QStringLiteral("现等级")}, {100, QStringLiteral("到等级")}, {204, QStringLiteral("需经验：")}});
    m_combo1 = levelPicker(m_frame1, "Combo1", 56, 24, 49, QStringLiteral("1"));
    m_combo2 = levelPicker(m_frame1, "Combo2", 160, 24, 49, QStringLiteral("2"));
    m_text1 = resultField(m_frame1, "Text1", 264, 24, 105);
    m_command1 = place<QPushButton>(m_frame1, "Command1", 384, 24, 57, 25, QStringLiteral("计算"));
    m_command2 = place<QPushButton>(m_frame1, "Command2", 456, 24, 57, 25, QStringLiteral("清空"));

    m_frame2 = place<QGroupBox>(this, "Frame2", 8, 88, 537, 137);
    m_frame2->setTitle(QStringLiteral("经验-->等级(数字可选择或直接填写)"));
    m_label2 = place<WordsLabel>(m_frame2, "Label2", 8, 18, 361, 25);
    m_label2->setWords({{0, QStringLiteral("现有经验：")}, {218, QStringLiteral("可从：")}, {316, QStringLiteral("级")}});
    m_text2 = place<QLineEdit>(m_frame2, "Text2", 64, 16, 97, 23);
    m_text2->setAlignment(Qt::AlignCenter);
    m_combo3 = levelPicker(m_frame2, "Combo3", 264, 16, 57, QStringLiteral("1"));
    m_command3 = place<QPushButton>(m_frame2, "Command3", 384, 16, 57, 25, QStringLiteral("计算"));
    m_command4 = place<QPushButton>(m_frame2, "Command4", 456, 16, 57, 25, QStringLiteral("清空"));
    m_label3 = place<WordsLabel>(m_frame2, "Label3", 8, 58, 321, 25);
    m_label3->setWords({{0, QStringLiteral("升到：")}, {140, QStringLiteral("级")}, {194, QStringLiteral("剩余经验：")}});
    m_text3 = resultField(m_frame2, "Text3", 64, 56, 81);
    m_text4 = resultField(m_frame2, "Text4", 264, 56, 89);
    m_label6 = place<WordsLabel>(m_frame2, "Label6", 8, 101, 481, 25);
    m_label6->setWords({{0, QStringLiteral("还需经验：")}, {194, QStringLiteral("可以升到：")}, {348, QStringLiteral("级")}});
    m_text5 = resultField(m_frame2, "Text5", 64, 96, 81);
    m_text6 = resultField(m_frame2, "Text6", 264, 96, 89, 25);
    setTextColour(m_text5, QColor(255, 0, 255));
    setTextColour(m_text6, QColor(255, 0, 255));

    m_frame3 = place<QGroupBox>(this, "Frame3", 8, 232, 537, 89);
    m_frame3->setTitle(QStringLiteral("常规计算(数字可选择或直接填写)"));
    m_label4 = place<WordsLabel>(m_frame3, "Label4", 8, 24, 505, 17);
    m_label4->setWords({{0, QStringLiteral("人物等级")}, {80, QStringLiteral("携钱上限")}});
    m_combo4 = levelPicker(m_frame3, "Combo4", 8, 48, 57, QStringLiteral("1"));
    m_text7 = resultField(m_frame3, "Text7", 88, 48, 89);
    m_text7->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto *line1 = place<QFrame>(m_frame3, "Line1", 72, 24, 1, 56);
    line1->setFrameShape(QFrame::VLine);
    line1->setFrameShadow(QFrame::Sunken);
    m_image1 = place<QLabel>(m_frame3, "Image1", 192, 10, 337, 74);
    m_image1->setScaledContents(true);
}

void CharacterPage::fillLevelPickers()
{
    // Items only: the texts shown in the boxes stay as laid out.
    auto fill = [](QComboBox *combo, int from, int to) {
        for (int i = from; i <= to; ++i)
            combo->addItem(QString::number(i));
    };
    const QString t1 = m_combo1->currentText(), t2 = m_combo2->currentText(), t3 = m_combo3->currentText(),
                  t4 = m_combo4->currentText();
    const int dj = m_bounds.maxLevel;
    fill(m_combo1, 1, dj - 1);
    fill(m_combo3, 1, dj - 1);
    fill(m_combo2, 2, dj);
    fill(m_combo4, 1, dj);
    m_combo1->setEditText(t1);
    m_combo2->setEditText(t2);
    m_combo3->setEditText(t3);
    m_combo4->setEditText(t4);
}
