/*
 * Builds the character calculator page from three frames at fixed pixel positions: level to
 * experience, experience to level, and the money cap for a level. The compute buttons pass the
 * pickers' texts and m_bounds.maxLevel to calc functions. They then either show the returned
 * message as a hint or write numbers into read-only result fields. The list items of the level
 * pickers are added by fillLevelPickers, apart from construction. m_fillingPickers and
 * m_moneyCapLevelIndex, shared with the money cap handlers, let a choice from the list be told
 * apart from typing.
 */
#include "calc/CharacterPage.h"

#include "calc/BusyScope.h"
#include "calc/LevelRules.h"
#include "calc/NumberText.h"
#include "ui/FieldRules.h"
#include "ui/Keyboard.h"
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

// Read-only, centred output box; h defaults to 23 pixels, and only the next-level field asks for
// 25.
QLineEdit *resultField(QWidget *parent, const QString &name, int x, int y, int w, int h = 23)
{
    auto *edit = place<QLineEdit>(parent, name, x, y, w, h);
    edit->setReadOnly(true);
    edit->setAlignment(Qt::AlignCenter);
    ui::setUpResultFields({edit});
    return edit;
}

// Copies the widget's palette and changes only its Text role, so any other colours already set on
// it stay.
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

    auto *levelToExperienceFrame = place<QGroupBox>(this, "Frame1", 8, 16, 537, 65);
    levelToExperienceFrame->setTitle(QStringLiteral("等级-->经验(数字可选择或直接填写)"));
    auto *levelToExperienceWords = place<WordsLabel>(levelToExperienceFrame, "Label1", 8, 28, 273, 17);
    levelToExperienceWords->setWords(
        {{0, QStringLiteral("现等级")}, {100, QStringLiteral("到等级")}, {204, QStringLiteral("需经验：")}});
    // The current and start pickers begin at 1 and the target at 2, the same texts the clear
    // buttons restore.
    m_currentLevel = ui::placeLevelPicker(levelToExperienceFrame, "Combo1", 56, 24, 49, QStringLiteral("1"));
    m_targetLevel = ui::placeLevelPicker(levelToExperienceFrame, "Combo2", 160, 24, 49, QStringLiteral("2"));
    m_experienceNeeded = resultField(levelToExperienceFrame, "Text1", 264, 24, 105);
    auto *computeExperience
        = place<QPushButton>(levelToExperienceFrame, "Command1", 384, 24, 57, 25, QStringLiteral("计算"));
    auto *clearExperience
        = place<QPushButton>(levelToExperienceFrame, "Command2", 456, 24, 57, 25, QStringLiteral("清空"));

    auto *experienceToLevelFrame = place<QGroupBox>(this, "Frame2", 8, 88, 537, 137);
    experienceToLevelFrame->setTitle(QStringLiteral("经验-->等级(数字可选择或直接填写)"));
    auto *currentExperienceWords = place<WordsLabel>(experienceToLevelFrame, "Label2", 8, 18, 361, 25);
    currentExperienceWords->setWords(
        {{0, QStringLiteral("现有经验：")}, {218, QStringLiteral("可从：")}, {316, QStringLiteral("级")}});
    m_currentExperience = place<QLineEdit>(experienceToLevelFrame, "Text2", 64, 16, 97, 23);
    m_currentExperience->setAlignment(Qt::AlignCenter);
    m_startLevel = ui::placeLevelPicker(experienceToLevelFrame, "Combo3", 264, 16, 57, QStringLiteral("1"));
    auto *computeLevel
        = place<QPushButton>(experienceToLevelFrame, "Command3", 384, 16, 57, 25, QStringLiteral("计算"));
    auto *clearLevel = place<QPushButton>(experienceToLevelFrame, "Command4", 456, 16, 57, 25, QStringLiteral("清空"));
    auto *levelReachedWords = place<WordsLabel>(experienceToLevelFrame, "Label3", 8, 58, 321, 25);
    levelReachedWords->setWords(
        {{0, QStringLiteral("升到：")}, {140, QStringLiteral("级")}, {194, QStringLiteral("剩余经验：")}});
    m_levelReached = resultField(experienceToLevelFrame, "Text3", 64, 56, 81);
    m_experienceLeft = resultField(experienceToLevelFrame, "Text4", 264, 56, 89);
    auto *nextLevelWords = place<WordsLabel>(experienceToLevelFrame, "Label6", 8, 101, 481, 25);
    nextLevelWords->setWords(
        {{0, QStringLiteral("还需经验：")}, {194, QStringLiteral("可以升到：")}, {348, QStringLiteral("级")}});
    m_experienceToNextLevel = resultField(experienceToLevelFrame, "Text5", 64, 96, 81);
    m_nextLevel = resultField(experienceToLevelFrame, "Text6", 264, 96, 89, 25);
    // Magenta sets the two next-level results apart from the other outputs.
    setTextColour(m_experienceToNextLevel, QColor(255, 0, 255));
    setTextColour(m_nextLevel, QColor(255, 0, 255));

    auto *moneyCapFrame = place<QGroupBox>(this, "Frame3", 8, 232, 537, 89);
    moneyCapFrame->setTitle(QStringLiteral("常规计算(数字可选择或直接填写)"));
    auto *moneyCapWords = place<WordsLabel>(moneyCapFrame, "Label4", 8, 24, 505, 17);
    moneyCapWords->setWords({{0, QStringLiteral("人物等级")}, {80, QStringLiteral("携钱上限")}});
    m_moneyCapLevel = ui::placeLevelPicker(moneyCapFrame, "Combo4", 8, 48, 57, QStringLiteral("1"));
    m_moneyCap = resultField(moneyCapFrame, "Text7", 88, 48, 89);
    m_moneyCap->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto *divider = place<QFrame>(moneyCapFrame, "Line1", 72, 24, 1, 56);
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Sunken);
    // The main window puts the banner in.
    auto *banner = place<QLabel>(moneyCapFrame, "Image1", 192, 10, 337, 74);
    // Scaled contents stretch whatever picture is later set to fill the 337 by 74 label.
    banner->setScaledContents(true);

    // The money cap picker is left out of the digits-only rule; showMoneyCap copes with
    // non-numeric text by skipping the step that needs a number.
    for (QWidget *field : {static_cast<QWidget *>(m_currentLevel), static_cast<QWidget *>(m_targetLevel),
                           static_cast<QWidget *>(m_startLevel), static_cast<QWidget *>(m_currentExperience)})
        ui::applyEntryRule(field, calc::EntryRule::DigitsOnly);
    // The current experience is handed to the experience left before the
    // field recolours itself.
    connect(m_currentExperience, &QLineEdit::textChanged, this, &CharacterPage::onCurrentExperienceChanged);
    for (QLineEdit *field : {m_experienceNeeded, m_currentExperience, m_experienceLeft, m_moneyCap})
        ui::applyAmountColour(field);
    // The still-needed field gets a reading tooltip but no amount colour, so the magenta set above
    // is not replaced by a band colour here.
    ui::applyAmountReading(m_experienceToNextLevel);

    // Tab runs through the inputs and buttons of the three frames from top to bottom; the result
    // fields are not in the chain.
    ui::setTabOrder({m_currentLevel, m_targetLevel, computeExperience, clearExperience, m_currentExperience,
                     m_startLevel, computeLevel, clearLevel, m_moneyCapLevel});
    // Enter inside a frame runs that frame's compute button.
    ui::runOnEnter(levelToExperienceFrame, computeExperience);
    ui::runOnEnter(experienceToLevelFrame, computeLevel);

    connect(computeExperience, &QPushButton::clicked, this, &CharacterPage::onComputeExperienceClicked);
    connect(clearExperience, &QPushButton::clicked, this, &CharacterPage::onClearExperienceClicked);
    connect(computeLevel, &QPushButton::clicked, this, &CharacterPage::onComputeLevelClicked);
    connect(clearLevel, &QPushButton::clicked, this, &CharacterPage::onClearLevelClicked);
    connect(m_moneyCapLevel, &QComboBox::editTextChanged, this, &CharacterPage::onMoneyCapLevelTextChanged);
    connect(m_moneyCapLevel, &QComboBox::activated, this, &CharacterPage::onMoneyCapLevelActivated);
}

// The current and start levels stop at maxLevel - 1 and the target starts at 2, so a higher target
// always exists; with maxLevel 100 the current picker lists 1 to 99 and the target 2 to 100.
void CharacterPage::fillLevelPickers()
{
    // Items only: the texts shown in the boxes stay as laid out.
    auto fill = [](QComboBox *combo, int from, int to) {
        for (int i = from; i <= to; ++i)
            combo->addItem(calc::numberText(i));
    };
    // The shown texts are saved first, because adding the first item to an empty combo box makes
    // it current and replaces the edit text.
    const QString currentLevel = m_currentLevel->currentText(), targetLevel = m_targetLevel->currentText(),
                  startLevel = m_startLevel->currentText(), moneyCapLevel = m_moneyCapLevel->currentText();
    const int dj = m_bounds.maxLevel;
    // Filling may pass through other texts; no money cap is shown for them.
    m_fillingPickers = true;
    fill(m_currentLevel, 1, dj - 1);
    fill(m_startLevel, 1, dj - 1);
    fill(m_targetLevel, 2, dj);
    fill(m_moneyCapLevel, 1, dj);
    m_currentLevel->setEditText(currentLevel);
    m_targetLevel->setEditText(targetLevel);
    m_startLevel->setEditText(startLevel);
    m_moneyCapLevel->setEditText(moneyCapLevel);
    m_fillingPickers = false;
    // Records the item now current, so the next text change can tell a choice from the list apart
    // from typing.
    m_moneyCapLevelIndex = m_moneyCapLevel->currentIndex();
}

QWidget *CharacterPage::firstInput() const
{
    return m_currentLevel;
}

void CharacterPage::onComputeExperienceClicked()
{
    const auto busy = calc::busyScope(this);
    const auto result
        = calc::levelToExperience(m_currentLevel->currentText(), m_targetLevel->currentText(), m_bounds.maxLevel);
    // A non-empty message means the inputs were refused; the result field keeps its previous
    // value.
    if (!result.message.isEmpty()) {
        ui::showHint(window(), result.message);
        return;
    }
    // An empty optional clears the field rather than leaving an earlier number in it.
    m_experienceNeeded->setText(result.experience ? calc::numberText(*result.experience) : QString());
}

void CharacterPage::onClearExperienceClicked()
{
    m_experienceNeeded->clear();
    m_currentLevel->setEditText(QStringLiteral("1"));
    m_targetLevel->setEditText(QStringLiteral("2"));
}

void CharacterPage::onComputeLevelClicked()
{
    // The entry is checked before the busy scope starts, so a refused entry never shows the
    // loading indicator.
    if (const QString problem = calc::experienceEntryProblem(m_currentExperience->text()); !problem.isEmpty()) {
        ui::showHint(window(), problem);
        return;
    }
    const auto busy = calc::busyScope(this);
    // Every calculation starts from the current experience.
    m_experienceLeft->setText(m_currentExperience->text());
    const auto result
        = calc::experienceToLevel(m_experienceLeft->text(), m_startLevel->currentText(), m_bounds.maxLevel);
    if (!result.message.isEmpty()) {
        ui::showHint(window(), result.message);
        return;
    }
    // The level reached and the leftover keep their previous text when they are absent, while the
    // next level and still-needed fields are cleared when theirs are.
    if (result.leftOver)
        m_experienceLeft->setText(calc::numberText(*result.leftOver));
    if (result.levelReached)
        m_levelReached->setText(calc::numberText(*result.levelReached));
    m_nextLevel->setText(result.nextLevel ? calc::numberText(*result.nextLevel) : QString());
    m_experienceToNextLevel->setText(result.stillNeeded ? calc::numberText(*result.stillNeeded) : QString());
}

void CharacterPage::onClearLevelClicked()
{
    m_currentExperience->clear(); // empties the experience left too
    m_startLevel->setEditText(QStringLiteral("1"));
    m_levelReached->clear();
}

// Mirrors every edit, so the experience left always starts equal to the current experience until a
// calculation overwrites it.
void CharacterPage::onCurrentExperienceChanged(const QString &text)
{
    m_experienceLeft->setText(text);
}

void CharacterPage::onMoneyCapLevelTextChanged(const QString &text)
{
    if (m_fillingPickers)
        return;
    // A choice from the list makes its item current before the text changes;
    // typing leaves the current item as it was.
    const int index = m_moneyCapLevel->currentIndex();
    // Example: picking item "30" moves currentIndex from 0 to 29 and the text equals that item, so
    // chosen is true; typing "30" leaves index 0, whose item text "1" differs, so it counts as
    // typed.
    const bool chosen = index != m_moneyCapLevelIndex && index >= 0 && m_moneyCapLevel->itemText(index) == text;
    m_moneyCapLevelIndex = index;
    showMoneyCap(text, !chosen);
}

void CharacterPage::onMoneyCapLevelActivated(int index)
{
    // Also reached when the item already shown is chosen again: no text change.
    m_moneyCapLevelIndex = index;
    // The item's own text is used, so choosing the shown item again still refreshes the cap,
    // without the typed-level clamp.
    showMoneyCap(m_moneyCapLevel->itemText(index), false);
}

void CharacterPage::showMoneyCap(const QString &levelText, bool typed)
{
    // Each step on its own: a text that is not a number skips only its step.
    if (const auto cap = calc::moneyCapOf(levelText))
        m_moneyCap->setText(calc::numberText(*cap));
    // Only typed text is pulled back to TypedLevelLimit; the new edit text fires editTextChanged
    // again, which re-enters here with the limit's text and shows its cap.
    if (typed && calc::aboveTypedLevelLimit(levelText))
        m_moneyCapLevel->setEditText(calc::numberText(calc::TypedLevelLimit)); // shows the cap of 69 again
    // This runs whatever the level, so a cap above MoneyCeiling, whether just computed or left
    // from before, is shown as the ceiling.
    if (calc::aboveMoneyCeiling(m_moneyCap->text()))
        m_moneyCap->setText(calc::numberText(calc::MoneyCeiling));
}
