/*
 * A small always-on-top window that looks up exam answers while the game runs. Text reaches the
 * search box by typing, from the clipboard when watching is on, or by reading a remembered screen
 * area. Every change of the box queues a lookup on ExamLookup. A result is shown only while it
 * still matches the box. chooseArea hides the window, takes the screen and opens an AreaPicker
 * whose chosen area is stored. F8, the Recognise button or the global key then capture that area
 * and send it to be read. Window geometry, opacity and area are kept as text settings.
 */
#include "exam/ExamWindow.h"

#include "base/Settings.h"
#include "exam/AreaPicker.h"
#include "exam/GlobalKey.h"
#include "exam/ScreenCapture.h"
#include "ui/Keyboard.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

namespace exam {
namespace {

constexpr char GeometryKey[] = "exam/geometry";
constexpr char OpacityKey[] = "exam/opacity";
constexpr char AreaKey[] = "exam/area";
// Less than this and the answer is hard to read over a bright game.
constexpr int LeastOpacity = 30;
constexpr QSize FirstSize(380, 300);
// The desktop repaints where this window was before the screen is taken.
constexpr int RepaintMs = 300;

// The inverse of rectFromText: QRect(10,20,300,40) becomes "10,20,300,40".
QString rectText(const QRect &r)
{
    return QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// A rectangle kept as "x,y,width,height"; empty when the text is not one.
QRect rectFromText(const QString &text)
{
    const QStringList parts = text.split(u',');
    if (parts.size() != 4)
        return {};
    int values[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = parts[i].trimmed().toInt(&ok);
        if (!ok)
            return {};
    }
    const QRect r(values[0], values[1], values[2], values[3]);
    // A zero or negative side is refused: "5,5,0,40" gives an empty rectangle, and recogniseScreen
    // then asks for an area to be chosen.
    return r.width() > 0 && r.height() > 0 ? r : QRect();
}

bool holdsChinese(const QString &text)
{
    for (const QChar c : text) {
        // Only the CJK Unified Ideographs block U+4E00–U+9FFF counts, so copied text of Latin
        // letters or punctuation alone is ignored.
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF)
            return true;
    }
    return false;
}

QString candidateText(const knowledge::RankedAnswer &answer)
{
    // Full-width spaces surround the arrow; an inexact match carries the same marker as the main
    // answer.
    return QStringLiteral("%1　→　%2%3")
        .arg(answer.question, answer.answer, answer.exact ? QString() : QStringLiteral("（相似）"));
}

} // namespace

ExamWindow::ExamWindow(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("ExamWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("小窗答题"));
    setMinimumSize(280, 220);

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("ExamSearch"));
    m_search->setPlaceholderText(QStringLiteral("输入、粘贴或识别题目"));
    m_search->setClearButtonEnabled(true);

    m_answer = new QLabel(this);
    m_answer->setObjectName(QStringLiteral("ExamAnswer"));
    QFont large = m_answer->font();
    large.setPixelSize(26);
    large.setBold(true);
    m_answer->setFont(large);
    m_answer->setWordWrap(true);
    m_answer->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // One line of the large type even when empty: nothing below jumps.
    m_answer->setMinimumHeight(QFontMetrics(large).height());

    m_question = new QLabel(this);
    m_question->setObjectName(QStringLiteral("ExamQuestion"));
    m_question->setWordWrap(true);
    m_question->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_othersCaption = new QLabel(QStringLiteral("其他可能："), this);
    m_othersCaption->setObjectName(QStringLiteral("ExamOthers"));
    for (int i = 0; i < int(std::size(m_candidates)); ++i) {
        m_candidates[i] = new QLabel(this);
        m_candidates[i]->setObjectName(QStringLiteral("ExamCandidate_%1").arg(i + 1));
        m_candidates[i]->setWordWrap(true);
        m_candidates[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }

    m_watchClipboard = new QCheckBox(QStringLiteral("监视剪贴板(&C)"), this);
    m_watchClipboard->setObjectName(QStringLiteral("ExamClipboard"));
    m_watchClipboard->setToolTip(QStringLiteral("复制到剪贴板的中文自动查找答案"));
    m_chooseArea = new QPushButton(QStringLiteral("框选题目区域(&A)"), this);
    m_chooseArea->setObjectName(QStringLiteral("ExamChooseArea"));
    m_recognise = new QPushButton(QStringLiteral("识别 F8"), this);
    m_recognise->setObjectName(QStringLiteral("ExamRecognise"));
    m_recognise->setToolTip(QStringLiteral("读出框选区域里的题目并查找答案"));

    auto *opacityLabel = new QLabel(QStringLiteral("透明度(&O)"), this);
    opacityLabel->setObjectName(QStringLiteral("ExamOpacityLabel"));
    m_opacity = new QSlider(Qt::Horizontal, this);
    m_opacity->setObjectName(QStringLiteral("ExamOpacity"));
    m_opacity->setRange(LeastOpacity, 100);
    opacityLabel->setBuddy(m_opacity);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("ExamStatus"));
    m_status->setWordWrap(true);
    QFont small = m_status->font();
    small.setPixelSize(12);
    m_status->setFont(small);
    QPalette grey = m_status->palette();
    grey.setColor(QPalette::WindowText, QColor(80, 80, 80));
    m_status->setPalette(grey);
    m_question->setPalette(grey);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 6);
    layout->addWidget(m_search);
    layout->addWidget(m_answer);
    layout->addWidget(m_question);
    layout->addWidget(m_othersCaption);
    for (QLabel *candidate : m_candidates)
        layout->addWidget(candidate);
    layout->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_watchClipboard);
    buttons->addStretch(1);
    buttons->addWidget(m_chooseArea);
    buttons->addWidget(m_recognise);
    layout->addLayout(buttons);
    auto *opacityRow = new QHBoxLayout;
    opacityRow->addWidget(opacityLabel);
    opacityRow->addWidget(m_opacity, 1);
    layout->addLayout(opacityRow);
    layout->addWidget(m_status);

    ui::setTabOrder({m_search, m_watchClipboard, m_chooseArea, m_recognise, m_opacity});
    ui::closeOnEscape(this);

    // Empty when never chosen or malformed, which recogniseScreen treats as no area.
    m_area = rectFromText(base::setting(QString::fromLatin1(AreaKey)));
    bool opacityRead = false;
    const int opacity = base::setting(QString::fromLatin1(OpacityKey)).toInt(&opacityRead);
    // An unreadable setting means fully opaque; the slider clamps a stored value into 30..100.
    m_opacity->setValue(opacityRead ? opacity : 100);
    // Called by hand because the slider is connected only later, so setValue above reached no
    // slot.
    onOpacityChanged(m_opacity->value());

    connect(m_search, &QLineEdit::textChanged, this, &ExamWindow::onSearchTextChanged);
    connect(&m_lookup, &ExamLookup::answersFound, this, &ExamWindow::onAnswersFound);
    connect(&m_lookup, &ExamLookup::pictureRead, this, &ExamWindow::onPictureRead);
    connect(m_opacity, &QSlider::valueChanged, this, &ExamWindow::onOpacityChanged);
    connect(m_chooseArea, &QPushButton::clicked, this, &ExamWindow::chooseArea);
    connect(m_recognise, &QPushButton::clicked, this, &ExamWindow::recogniseScreen);
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &ExamWindow::onClipboardChanged);
    // F8 from any toolbox window; from the game too where X11 allows it.
    auto *recogniseKey = new QShortcut(QKeySequence(Qt::Key_F8), this);
    recogniseKey->setContext(Qt::ApplicationShortcut);
    connect(recogniseKey, &QShortcut::activated, this, &ExamWindow::recogniseScreen);
    m_globalKey = new GlobalKey(this);
    connect(m_globalKey, &GlobalKey::pressed, this, &ExamWindow::recogniseScreen);

    clearAnswers();
    // Tells the player whether F8 also works outside this application, or why it does not.
    showStatus(m_globalKey->isActive() ? QStringLiteral("F8 在任何窗口中都可识别框选区域") : m_globalKey->problem());
}

ExamWindow::~ExamWindow()
{
    // WA_DeleteOnClose makes closing the window run this, so position and opacity are saved then.
    rememberGeometry();
}

void ExamWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Placing happens on the first show only; the shows after chooseArea's hide keep where the
    // player left the window.
    if (m_placed)
        return;
    m_placed = true;
    const QRect remembered = rectFromText(base::setting(QString::fromLatin1(GeometryKey)));
    // The remembered place is used only while its centre lies on a connected screen, so a window
    // saved on a detached monitor falls back to the default.
    QScreen *screen = remembered.isEmpty() ? nullptr : QGuiApplication::screenAt(remembered.center());
    if (screen) {
        setGeometry(remembered);
    } else if (QScreen *primary = QGuiApplication::primaryScreen()) {
        // Top right of the screen, where a game seldom puts its exam panel.
        const QRect free = primary->availableGeometry();
        // Example: an available width of 1920 from x 0 puts the left edge at 1919 − 380 − 40 =
        // 1499, 60 pixels below the top.
        setGeometry(QRect(QPoint(free.right() - FirstSize.width() - 40, free.top() + 60), FirstSize));
    }
    m_search->setFocus();
}

void ExamWindow::rememberGeometry()
{
    // Before the first show the geometry is not yet placed; saving it would overwrite the
    // remembered one.
    if (!m_placed)
        return;
    base::writeSetting(QString::fromLatin1(GeometryKey), rectText(geometry()));
    base::writeSetting(QString::fromLatin1(OpacityKey), QString::number(m_opacity->value()));
}

void ExamWindow::onOpacityChanged(int percent)
{
    // The slider is in percent: 30 becomes 0.3.
    setWindowOpacity(percent / 100.0);
}

void ExamWindow::onSearchTextChanged(const QString &text)
{
    // Whitespace alone clears the answers without a lookup.
    const QString question = text.trimmed();
    if (question.isEmpty()) {
        clearAnswers();
        return;
    }
    m_lookup.findAnswers(question);
}

void ExamWindow::onAnswersFound(const QString &text, const knowledge::AnswerFinding &finding)
{
    // The same trimming as in onSearchTextChanged, so only text the box no longer holds is
    // dropped.
    if (text != m_search->text().trimmed())
        return; // the box has changed since
    if (!finding.ok()) {
        clearAnswers();
        showStatus(finding.error);
        return;
    }
    if (finding.answers.isEmpty()) {
        clearAnswers();
        m_answer->setText(QStringLiteral("没有找到"));
        return;
    }
    const knowledge::RankedAnswer &best = finding.answers.first();
    m_answer->setText(best.exact ? best.answer : best.answer + QStringLiteral("（相似）"));
    m_question->setText(best.question);
    // Label i shows answers[i + 1]: with two answers, the first label shows the second one and the
    // rest are cleared.
    for (int i = 0; i < int(std::size(m_candidates)); ++i) {
        const qsizetype index = i + 1;
        m_candidates[i]->setText(index < finding.answers.size() ? candidateText(finding.answers[index]) : QString());
    }
    // The caption appears only when there is at least one answer besides the best.
    m_othersCaption->setVisible(finding.answers.size() > 1);
}

void ExamWindow::clearAnswers()
{
    m_answer->clear();
    m_question->clear();
    m_othersCaption->hide();
    for (QLabel *candidate : m_candidates)
        candidate->clear();
}

void ExamWindow::onClipboardChanged()
{
    if (!m_watchClipboard->isChecked())
        return;
    // simplified() joins a question copied across lines into one line before it is checked and
    // searched.
    const QString text = QGuiApplication::clipboard()->text().simplified();
    // A question is a sentence: a whole copied page is not searched.
    constexpr qsizetype LongestQuestion = 200;
    // Setting the box starts the lookup through textChanged; text already in the box is not set
    // again.
    if (holdsChinese(text) && text.size() <= LongestQuestion && text != m_search->text())
        m_search->setText(text);
}

void ExamWindow::chooseArea()
{
    // The screen is taken without this window over it.
    hide();
    // The delay lets the desktop repaint where this window was; with this as context, the timer is
    // dropped if the window is destroyed first.
    QTimer::singleShot(RepaintMs, this, [this] {
        const ScreenShot shot = captureScreen();
        if (!shot.problem.isEmpty()) {
            show();
            showStatus(shot.problem);
            return;
        }
        // No parent: the picker covers the screen on its own and deletes itself when it closes.
        auto *picker = new AreaPicker(shot.image);
        connect(picker, &AreaPicker::chosen, this, &ExamWindow::onAreaChosen);
        // Both endings show this window again: here, and in onAreaChosen.
        connect(picker, &AreaPicker::cancelled, this, [this] {
            show();
            showStatus(QStringLiteral("没有框选区域"));
        });
        picker->show();
        picker->activateWindow();
    });
}

void ExamWindow::onAreaChosen(const QRect &area)
{
    m_area = area;
    base::writeSetting(QString::fromLatin1(AreaKey), rectText(area));
    show();
    showStatus(QStringLiteral("题目区域已记住（%1×%2）：按 识别 或 F8 读题").arg(area.width()).arg(area.height()));
}

void ExamWindow::recogniseScreen()
{
    // Nothing is captured until an area exists.
    if (m_area.isEmpty()) {
        showStatus(QStringLiteral("请先框选题目区域"));
        return;
    }
    // Only the chosen area is taken, and this window stays shown.
    const ScreenShot shot = captureScreen(m_area);
    if (!shot.problem.isEmpty()) {
        showStatus(shot.problem);
        return;
    }
    showStatus(QStringLiteral("正在识别……"));
    // Converted here, read on the lookup thread; only the latest picture is answered.
    m_lookup.readPicture(greyOf(shot.image));
}

void ExamWindow::onPictureRead(const exam::Recognition &recognition)
{
    if (!recognition.error.isEmpty()) {
        showStatus(recognition.error);
        return;
    }
    if (recognition.text.isEmpty()) {
        showStatus(QStringLiteral("框选区域里没有认出文字：请确认区域罩住了题目"));
        return;
    }
    showStatus(QStringLiteral("已识别"));
    // The read text takes the same path as typed text: textChanged starts the lookup.
    m_search->setText(recognition.text);
}

void ExamWindow::showStatus(const QString &text)
{
    m_status->setText(text);
}

} // namespace exam
