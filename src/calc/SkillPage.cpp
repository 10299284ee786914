/*
 * Builds the skill page's meridian and life-skill calculators and its column of window buttons,
 * and connects each button to a slot here or to one of the page's request signals. Each calculator
 * reads the texts of a from-level and a to-level picker, hands them to calc::meridianCost or
 * calc::lifeSkillFigures, and then either shows the returned message as a hint over the window or
 * writes the figures into its result fields. The level pickers are editable lists. Because filling
 * only appends, the owner must empty them with resetPickers before each fillPickers.
 */
#include "calc/SkillPage.h"

#include "calc/BusyScope.h"
#include "calc/LifeSkillRules.h"
#include "calc/MeridianCost.h"
#include "calc/NumberText.h"
#include "ui/FieldRules.h"
#include "ui/Keyboard.h"
#include "ui/Layout.h"
#include "ui/MessageHint.h"
#include "ui/WordsLabel.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using ui::place;


SkillPage::SkillPage(const calc::LevelBounds &bounds, QWidget *parent)
    : QWidget(parent)
    , m_bounds(bounds)
{
    setObjectName(QStringLiteral("Picture2"));

    auto *meridianFrame = place<QGroupBox>(this, "Frame4", 8, 16, 377, 105);
    meridianFrame->setTitle(QStringLiteral("经脉（穴位）(数字可选择或直接填写)"));
    auto *meridianWords = place<WordsLabel>(meridianFrame, "Label8", 8, 35, 265, 17);
    meridianWords->setWords(
        {{0, QStringLiteral("从等级")}, {96, QStringLiteral("到等级")}, {194, QStringLiteral("需要经验：")}});
    // The starting texts 0 and 1 are the same ones resetPickers writes back; the numbered entries
    // come only from fillPickers.
    m_meridianFromLevel = ui::placeLevelPicker(meridianFrame, "Combo6", 48, 32, 49, QStringLiteral("0"));
    m_meridianToLevel = ui::placeLevelPicker(meridianFrame, "Combo5", 144, 32, 49, QStringLiteral("1"));
    m_meridianExperience = place<QLineEdit>(meridianFrame, "Text10", 264, 32, 105, 23);
    m_meridianExperience->setReadOnly(true);
    place<QLabel>(meridianFrame, "Label7", 224, 67, 41, 17, QStringLiteral(" 金钱："));
    m_meridianMoney = place<QLineEdit>(meridianFrame, "Text9", 264, 64, 105, 23);
    m_meridianMoney->setReadOnly(true);
    auto *computeMeridian = place<QPushButton>(meridianFrame, "Command7", 8, 64, 49, 23, QStringLiteral("计算"));
    auto *clearMeridian = place<QPushButton>(meridianFrame, "Command6", 64, 64, 49, 23, QStringLiteral("清空"));
    auto *openMeridianWindow
        = place<QPushButton>(meridianFrame, "Command5", 120, 64, 73, 23, QStringLiteral("综合计算"));

    auto *windowButtonsFrame = place<QGroupBox>(this, "Frame8", 224, 128, 161, 201);
    // The table order sets the buttons' top-to-bottom order. The shop entry must stay last because
    // the tooltip below goes on windowButtons.last(). Each row carries the signal its button
    // emits, so a new window needs one row and one signal.
    const struct
    {
        const char *name;
        const char *caption;
        void (SkillPage::*signal)();
    } buttons[] = {
        {"Command18", "装备打造属性", &SkillPage::forgingWindowRequested},
        {"Command17", "阵法介绍", &SkillPage::formationWindowRequested},
        {"Command16", "无双技能", &SkillPage::wushuangWindowRequested},
        {"Command15", "宝石合成", &SkillPage::gemWindowRequested},
        {"Command14", "名胜坐标", &SkillPage::scenicWindowRequested},
        {"Command11", "商 会 系 统", &SkillPage::shopWindowRequested},
    };
    // Buttons are 26 high and 31 apart. The six land at y = 14, 45, 76, 107, 138 and 169, so the
    // last ends at 195, inside the frame's 201.
    int y = 14;
    QList<QWidget *> windowButtons;
    for (const auto &b : buttons) {
        auto *button = place<QPushButton>(windowButtonsFrame, b.name, 16, y, 129, 26, QString::fromUtf8(b.caption));
        connect(button, &QPushButton::clicked, this, b.signal);
        windowButtons << button;
        y += 31;
    }
    // The shop window takes the main window's place.
    windowButtons.last()->setToolTip(ui::replacesMainWindowTip());
    openMeridianWindow->setToolTip(ui::replacesMainWindowTip());
    connect(openMeridianWindow, &QPushButton::clicked, this, &SkillPage::meridianWindowRequested);

    auto *lifeSkillFrame = place<QGroupBox>(this, "Frame9", 8, 128, 209, 201);
    lifeSkillFrame->setTitle(QStringLiteral("生活技能(数字可选择或直接填写)"));
    auto *learnInGuild = place<QRadioButton>(lifeSkillFrame, "Option1", 16, 16, 81, 17, QStringLiteral("在帮派学习"));
    m_learnFromNpc = place<QRadioButton>(lifeSkillFrame, "Option2", 96, 16, 97, 17, QStringLiteral("向NPC学习"));
    // The guild button is checked before any toggled connection exists, so no slot runs here, and
    // the caption's starting text already matches the guild choice.
    learnInGuild->setChecked(true);
    auto *lifeSkillWords = place<WordsLabel>(lifeSkillFrame, "Label11", 8, 45, 193, 17);
    lifeSkillWords->setWords({{0, QStringLiteral("从等级")}, {96, QStringLiteral("到等级")}});
    m_lifeSkillFromLevel = ui::placeLevelPicker(lifeSkillFrame, "Combo7", 48, 40, 49, QStringLiteral("0"));
    m_lifeSkillToLevel = ui::placeLevelPicker(lifeSkillFrame, "Combo8", 144, 40, 49, QStringLiteral("1"));
    place<QLabel>(lifeSkillFrame, "Label12", 16, 80, 81, 17, QStringLiteral("需要经验："));
    m_lifeSkillExperience = place<QLineEdit>(lifeSkillFrame, "Text8", 80, 72, 113, 23);
    place<QLabel>(lifeSkillFrame, "Label13", 16, 112, 89, 17, QStringLiteral("需要金钱："));
    m_lifeSkillMoney = place<QLineEdit>(lifeSkillFrame, "Text12", 80, 104, 113, 23);
    m_contributionOrPopularityCaption
        = place<QLabel>(lifeSkillFrame, "Label14", 16, 144, 73, 17, QStringLiteral("消耗帮贡："));
    m_contributionOrPopularity = place<QLineEdit>(lifeSkillFrame, "Text13", 80, 136, 113, 23);
    auto *computeLifeSkill = place<QPushButton>(lifeSkillFrame, "Command12", 16, 168, 73, 25, QStringLiteral("计算"));
    auto *clearLifeSkill = place<QPushButton>(lifeSkillFrame, "Command13", 112, 168, 73, 25, QStringLiteral("清空"));

    // The main window puts the scroll picture in.
    auto *scrollPicture = place<QLabel>(this, "Image2", 392, 16, 153, 313);
    scrollPicture->setScaledContents(true);

    ui::applyEntryRule(m_meridianFromLevel, calc::EntryRule::DigitsOnly);
    ui::applyEntryRule(m_meridianToLevel, calc::EntryRule::DigitsOnly);
    for (QLineEdit *field : {m_meridianExperience, m_meridianMoney, m_lifeSkillExperience, m_lifeSkillMoney})
        ui::applyAmountColour(field);
    ui::applyAmountReading(m_contributionOrPopularity);

    ui::setUpResultFields(
        {m_meridianExperience, m_meridianMoney, m_lifeSkillExperience, m_lifeSkillMoney, m_contributionOrPopularity});
    // Tab goes through the meridian controls, then the life-skill controls, then the six window
    // buttons in table order.
    ui::setTabOrder(QList<QWidget *>{m_meridianFromLevel, m_meridianToLevel, computeMeridian, clearMeridian,
                                     openMeridianWindow, learnInGuild, m_learnFromNpc, m_lifeSkillFromLevel,
                                     m_lifeSkillToLevel, computeLifeSkill, clearLifeSkill}
                    + windowButtons);
    ui::runOnEnter(meridianFrame, computeMeridian);
    ui::runOnEnter(lifeSkillFrame, computeLifeSkill);

    connect(computeMeridian, &QPushButton::clicked, this, &SkillPage::onComputeMeridianClicked);
    connect(clearMeridian, &QPushButton::clicked, this, &SkillPage::onClearMeridianClicked);
    connect(learnInGuild, &QRadioButton::toggled, this, &SkillPage::onLearnInGuildToggled);
    connect(m_learnFromNpc, &QRadioButton::toggled, this, &SkillPage::onLearnFromNpcToggled);
    connect(computeLifeSkill, &QPushButton::clicked, this, &SkillPage::onComputeLifeSkillClicked);
    connect(clearLifeSkill, &QPushButton::clicked, this, &SkillPage::onClearLifeSkillClicked);
}

QWidget *SkillPage::firstInput() const
{
    return m_meridianFromLevel;
}

void SkillPage::resetPickers()
{
    // After clear(), setEditText puts each picker's starting text back into its edit field.
    const struct
    {
        QComboBox *combo;
        const char *text;
    } pickers[] = {
        {m_meridianToLevel, "1"}, {m_meridianFromLevel, "0"}, {m_lifeSkillFromLevel, "0"}, {m_lifeSkillToLevel, "1"}};
    for (const auto &p : pickers) {
        p.combo->clear();
        p.combo->setEditText(QString::fromLatin1(p.text));
    }
}

void SkillPage::fillPickers()
{
    // An editable list that gets its first item can take that item's text into its edit field. The
    // shown text is therefore saved and restored, which keeps the reset 0 or 1, or whatever the
    // player typed.
    auto fill = [](QComboBox *combo, int from, int to) {
        const QString shown = combo->currentText();
        for (int i = from; i <= to; ++i)
            combo->addItem(calc::numberText(i));
        combo->setEditText(shown);
    };
    // From-lists stop one below the top and to-lists start at 1. With maxMeridian 10, the
    // from-list holds 0 to 9 and the to-list 1 to 10. A bound of 0 leaves the from-list empty.
    fill(m_meridianFromLevel, 0, m_bounds.maxMeridian - 1);
    fill(m_meridianToLevel, 1, m_bounds.maxMeridian);
    fill(m_lifeSkillFromLevel, 0, m_bounds.maxLifeSkill - 1);
    fill(m_lifeSkillToLevel, 1, m_bounds.maxLifeSkill);
}

void SkillPage::onComputeMeridianClicked()
{
    const auto busy = calc::busyScope(this);
    // The raw picker texts go in, typed text included. The cap passed is m_bounds.maxLevel, not
    // maxMeridian.
    const auto cost
        = calc::meridianCost(m_meridianFromLevel->currentText(), m_meridianToLevel->currentText(), m_bounds.maxLevel);
    // A non-empty message means no figures: the hint is shown and both result fields keep what
    // they last held.
    if (!cost.message.isEmpty()) {
        ui::showHint(window(), cost.message);
        return;
    }
    // Either figure may be absent, and its field is then emptied rather than left with an old
    // value.
    m_meridianExperience->setText(cost.experience ? calc::numberText(*cost.experience) : QString());
    m_meridianMoney->setText(cost.money ? calc::numberText(*cost.money) : QString());
}

void SkillPage::onClearMeridianClicked()
{
    // Clear sets the pickers to 1 and 2, not the 0 and 1 of resetPickers, and empties both
    // results.
    m_meridianToLevel->setEditText(QStringLiteral("2"));
    m_meridianFromLevel->setEditText(QStringLiteral("1"));
    m_meridianMoney->clear();
    m_meridianExperience->clear();
}

void SkillPage::onLearnInGuildToggled(bool checked)
{
    // Switching teachers makes one radio button emit false and the other true. Acting only on true
    // sets the caption once, from the button now chosen.
    if (checked)
        m_contributionOrPopularityCaption->setText(QStringLiteral("消耗帮贡："));
}

void SkillPage::onLearnFromNpcToggled(bool checked)
{
    if (checked)
        m_contributionOrPopularityCaption->setText(QStringLiteral("消耗人气："));
}

void SkillPage::onComputeLifeSkillClicked()
{
    const auto busy = calc::busyScope(this);
    // The teacher is the NPC only when that button is checked; otherwise it counts as the guild.
    const auto teacher = m_learnFromNpc->isChecked() ? db::Teacher::Npc : db::Teacher::Guild;
    const auto figures
        = calc::lifeSkillFigures(teacher, m_lifeSkillFromLevel->currentText(), m_lifeSkillToLevel->currentText());
    if (!figures.message.isEmpty()) {
        ui::showHint(window(), figures.message);
        return;
    }
    m_lifeSkillExperience->setText(calc::numberText(figures.experience));
    m_lifeSkillMoney->setText(calc::numberText(figures.money));
    // The third figure goes to the field whose caption the radio slots keep in step, so it reads
    // as contribution or popularity depending on the teacher.
    m_contributionOrPopularity->setText(calc::numberText(figures.third));
}

void SkillPage::onClearLifeSkillClicked()
{
    // Only the results are emptied; the pickers and the teacher choice stay as they are.
    m_lifeSkillExperience->clear();
    m_lifeSkillMoney->clear();
    m_contributionOrPopularity->clear();
}
