#include "calc/CharacterPage.h"

#include "calc/BusyScope.h"
#include "calc/LevelRules.h"
#include "calc/NumberText.h"
#include "ui/FieldRules.h"
#include "ui/Layout.h"
#include "ui/MessageHint.h"
#include "ui/WordsLabel.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using ui::place;

namespace {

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

CharacterPage::CharacterPage(const calc::LevelBounds &bounds, QWidget *parent)
    : QWidget(parent)
    , m_bounds(bounds)
{
    setObjectName(QStringLiteral("Picture1"));

    m_frame1 = place<QGroupBox>(this, "Frame1", 8, 16, 537, 65);
    m_frame1->setTitle(QStringLiteral("等级-->经验(数字可选择或直接填写)"));
    m_label1 = place<WordsLabel>(m_frame1, "Label1", 8, 28, 273, 17);
    m_label1->setWords({{0, QStringLiteral("现等级")}, {100, QStringLiteral("到等级")}, {204, QStringLiteral("需经验：")}});
    m_combo1 = ui::placeLevelPicker(m_frame1, "Combo1", 56, 24, 49, QStringLiteral("1"));
    m_combo2 = ui::placeLevelPicker(m_frame1, "Combo2", 160, 24, 49, QStringLiteral("2"));
    m_text1 = resultField(m_frame1, "Text1", 264, 24, 105);
    m_command1 = place<QPushButton>(m_frame1, "Command1", 384, 24, 57, 25, QStringLiteral("计算"));
    m_command2 = place<QPushButton>(m_frame1, "Command2", 456, 24, 57, 25, QStringLiteral("清空"));

    m_frame2 = place<QGroupBox>(this, "Frame2", 8, 88, 537, 137);
    m_frame2->setTitle(QStringLiteral("经验-->等级(数字可选择或直接填写)"));
    m_label2 = place<WordsLabel>(m_frame2, "Label2", 8, 18, 361, 25);
    m_label2->setWords({{0, QStringLiteral("现有经验：")}, {218, QStringLiteral("可从：")}, {316, QStringLiteral("级")}});
    m_text2 = place<QLineEdit>(m_frame2, "Text2", 64, 16, 97, 23);
    m_text2->setAlignment(Qt::AlignCenter);
    m_combo3 = ui::placeLevelPicker(m_frame2, "Combo3", 264, 16, 57, QStringLiteral("1"));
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
    m_combo4 = ui::placeLevelPicker(m_frame3, "Combo4", 8, 48, 57, QStringLiteral("1"));
    m_text7 = resultField(m_frame3, "Text7", 88, 48, 89);
    m_text7->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto *line1 = place<QFrame>(m_frame3, "Line1", 72, 24, 1, 56);
    line1->setFrameShape(QFrame::VLine);
    line1->setFrameShadow(QFrame::Sunken);
    m_image1 = place<QLabel>(m_frame3, "Image1", 192, 10, 337, 74);
    m_image1->setScaledContents(true);

    for (QWidget *field : {static_cast<QWidget *>(m_combo1), static_cast<QWidget *>(m_combo2),
                           static_cast<QWidget *>(m_combo3), static_cast<QWidget *>(m_text2)})
        ui::applyEntryRule(field, calc::EntryRule::DigitsOnly);
    // Text2 hands its text to Text4 before it recolours itself.
    connect(m_text2, &QLineEdit::textChanged, this, &CharacterPage::onText2Changed);
    for (QLineEdit *field : {m_text1, m_text2, m_text4, m_text7})
        ui::applyAmountColour(field);

    connect(m_command1, &QPushButton::clicked, this, &CharacterPage::onCommand1Clicked);
    connect(m_command2, &QPushButton::clicked, this, &CharacterPage::onCommand2Clicked);
    connect(m_command3, &QPushButton::clicked, this, &CharacterPage::onCommand3Clicked);
    connect(m_command4, &QPushButton::clicked, this, &CharacterPage::onCommand4Clicked);
    connect(m_combo4, &QComboBox::editTextChanged, this, &CharacterPage::onCombo4TextChanged);
    connect(m_combo4, &QComboBox::activated, this, &CharacterPage::onCombo4Activated);
}

void CharacterPage::fillLevelPickers()
{
    // Items only: the texts shown in the boxes stay as laid out.
    auto fill = [](QComboBox *combo, int from, int to) {
        for (int i = from; i <= to; ++i)
            combo->addItem(calc::numberText(i));
    };
    const QString t1 = m_combo1->currentText(), t2 = m_combo2->currentText(), t3 = m_combo3->currentText(),
                  t4 = m_combo4->currentText();
    const int dj = m_bounds.maxLevel;
    // Filling may pass through other texts; no money cap is shown for them.
    m_fillingPickers = true;
    fill(m_combo1, 1, dj - 1);
    fill(m_combo3, 1, dj - 1);
    fill(m_combo2, 2, dj);
    fill(m_combo4, 1, dj);
    m_combo1->setEditText(t1);
    m_combo2->setEditText(t2);
    m_combo3->setEditText(t3);
    m_combo4->setEditText(t4);
    m_fillingPickers = false;
    m_combo4Index = m_combo4->currentIndex();
}

void CharacterPage::onCommand1Clicked()
{
    const auto busy = calc::busyScope(this);
    const auto result = calc::levelToExperience(m_combo1->currentText(), m_combo2->currentText(), m_bounds.maxLevel);
    if (!result.message.isEmpty()) {
        ui::showHint(window(), result.message);
        return;
    }
    m_text1->setText(result.experience ? calc::numberText(*result.experience) : QString());
}

void CharacterPage::onCommand2Clicked()
{
    m_text1->clear();
    m_combo1->setEditText(QStringLiteral("1"));
    m_combo2->setEditText(QStringLiteral("2"));
}

void CharacterPage::onCommand3Clicked()
{
    if (const QString problem = calc::experienceEntryProblem(m_text2->text()); !problem.isEmpty()) {
        ui::showHint(window(), problem);
        return;
    }
    const auto busy = calc::busyScope(this);
    // Every calculation starts from the current experience.
    m_text4->setText(m_text2->text());
    const auto result = calc::experienceToLevel(m_text4->text(), m_combo3->currentText(), m_bounds.maxLevel);
    if (!result.message.isEmpty()) {
        ui::showHint(window(), result.message);
        return;
    }
    if (result.leftOver)
        m_text4->setText(calc::numberText(*result.leftOver));
    if (result.levelReached)
        m_text3->setText(calc::numberText(*result.levelReached));
    m_text6->setText(result.nextLevel ? calc::numberText(*result.nextLevel) : QString());
    m_text5->setText(result.stillNeeded ? calc::numberText(*result.stillNeeded) : QString());
}

void CharacterPage::onCommand4Clicked()
{
    m_text2->clear(); // empties Text4 too
    m_combo3->setEditText(QStringLiteral("1"));
    m_text3->clear();
}

void CharacterPage::onText2Changed(const QString &text)
{
    m_text4->setText(text);
}

void CharacterPage::onCombo4TextChanged(const QString &text)
{
    if (m_fillingPickers)
        return;
    // A choice from the list makes its item current before the text changes;
    // typing leaves the current item as it was.
    const int index = m_combo4->currentIndex();
    const bool chosen = index != m_combo4Index && index >= 0 && m_combo4->itemText(index) == text;
    m_combo4Index = index;
    showMoneyCap(text, !chosen);
}

void CharacterPage::onCombo4Activated(int index)
{
    // Also reached when the item already shown is chosen again: no text change.
    m_combo4Index = index;
    showMoneyCap(m_combo4->itemText(index), false);
}

void CharacterPage::showMoneyCap(const QString &levelText, bool typed)
{
    // Each step on its own: a text that is not a number skips only its step.
    if (const auto cap = calc::moneyCapOf(levelText))
        m_text7->setText(calc::numberText(*cap));
    if (typed && calc::aboveTypedLevelLimit(levelText))
        m_combo4->setEditText(calc::numberText(calc::TypedLevelLimit)); // shows the cap of 69 again
    if (calc::aboveMoneyCeiling(m_text7->text()))
        m_text7->setText(calc::numberText(calc::MoneyCeiling));
}
