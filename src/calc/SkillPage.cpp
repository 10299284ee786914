#include "calc/SkillPage.h"

#include "calc/BusyScope.h"
#include "calc/LifeSkillRules.h"
#include "calc/MeridianCost.h"
#include "calc/NumberText.h"
#include "ui/FieldRules.h"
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

    m_frame4 = place<QGroupBox>(this, "Frame4", 8, 16, 377, 105);
    m_frame4->setTitle(QStringLiteral("经脉（穴位）(数字可选择或直接填写)"));
    m_label8 = place<WordsLabel>(m_frame4, "Label8", 8, 35, 265, 17);
    m_label8->setWords({{0, QStringLiteral("从等级")}, {96, QStringLiteral("到等级")}, {194, QStringLiteral("需要经验：")}});
    m_combo6 = ui::placeLevelPicker(m_frame4, "Combo6", 48, 32, 49, QStringLiteral("0"));
    m_combo5 = ui::placeLevelPicker(m_frame4, "Combo5", 144, 32, 49, QStringLiteral("1"));
    m_text10 = place<QLineEdit>(m_frame4, "Text10", 264, 32, 105, 23);
    m_text10->setReadOnly(true);
    m_label7 = place<QLabel>(m_frame4, "Label7", 224, 67, 41, 17, QStringLiteral(" 金钱："));
    m_text9 = place<QLineEdit>(m_frame4, "Text9", 264, 64, 105, 23);
    m_text9->setReadOnly(true);
    m_command7 = place<QPushButton>(m_frame4, "Command7", 8, 64, 49, 23, QStringLiteral("计算"));
    m_command6 = place<QPushButton>(m_frame4, "Command6", 64, 64, 49, 23, QStringLiteral("清空"));
    m_command5 = place<QPushButton>(m_frame4, "Command5", 120, 64, 73, 23, QStringLiteral("综合计算"));

    m_frame8 = place<QGroupBox>(this, "Frame8", 224, 128, 161, 201);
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
    int y = 14;
    for (const auto &b : buttons) {
        auto *button = place<QPushButton>(m_frame8, b.name, 16, y, 129, 26, QString::fromUtf8(b.caption));
        connect(button, &QPushButton::clicked, this, b.signal);
        y += 31;
    }
    connect(m_command5, &QPushButton::clicked, this, &SkillPage::meridianWindowRequested);

    m_frame9 = place<QGroupBox>(this, "Frame9", 8, 128, 209, 201);
    m_frame9->setTitle(QStringLiteral("生活技能(数字可选择或直接填写)"));
    m_option1 = place<QRadioButton>(m_frame9, "Option1", 16, 16, 81, 17, QStringLiteral("在帮派学习"));
    m_option2 = place<QRadioButton>(m_frame9, "Option2", 96, 16, 97, 17, QStringLiteral("向NPC学习"));
    m_option1->setChecked(true);
    m_label11 = place<WordsLabel>(m_frame9, "Label11", 8, 45, 193, 17);
    m_label11->setWords({{0, QStringLiteral("从等级")}, {96, QStringLiteral("到等级")}});
    m_combo7 = ui::placeLevelPicker(m_frame9, "Combo7", 48, 40, 49, QStringLiteral("0"));
    m_combo8 = ui::placeLevelPicker(m_frame9, "Combo8", 144, 40, 49, QStringLiteral("1"));
    m_label12 = place<QLabel>(m_frame9, "Label12", 16, 80, 81, 17, QStringLiteral("需要经验："));
    m_text8 = place<QLineEdit>(m_frame9, "Text8", 80, 72, 113, 23);
    m_label13 = place<QLabel>(m_frame9, "Label13", 16, 112, 89, 17, QStringLiteral("需要金钱："));
    m_text12 = place<QLineEdit>(m_frame9, "Text12", 80, 104, 113, 23);
    m_label14 = place<QLabel>(m_frame9, "Label14", 16, 144, 73, 17, QStringLiteral("消耗帮贡："));
    m_text13 = place<QLineEdit>(m_frame9, "Text13", 80, 136, 113, 23);
    m_command12 = place<QPushButton>(m_frame9, "Command12", 16, 168, 73, 25, QStringLiteral("计算"));
    m_command13 = place<QPushButton>(m_frame9, "Command13", 112, 168, 73, 25, QStringLiteral("清空"));

    m_image2 = place<QLabel>(this, "Image2", 392, 16, 153, 313);
    m_image2->setScaledContents(true);

    ui::applyEntryRule(m_combo6, calc::EntryRule::DigitsOnly);
    ui::applyEntryRule(m_combo5, calc::EntryRule::DigitsOnly);
    for (QLineEdit *field : {m_text10, m_text9, m_text8, m_text12})
        ui::applyAmountColour(field);

    connect(m_command7, &QPushButton::clicked, this, &SkillPage::onCommand7Clicked);
    connect(m_command6, &QPushButton::clicked, this, &SkillPage::onCommand6Clicked);
    connect(m_option1, &QRadioButton::toggled, this, &SkillPage::onOption1Toggled);
    connect(m_option2, &QRadioButton::toggled, this, &SkillPage::onOption2Toggled);
    connect(m_command12, &QPushButton::clicked, this, &SkillPage::onCommand12Clicked);
    connect(m_command13, &QPushButton::clicked, this, &SkillPage::onCommand13Clicked);
}

void SkillPage::resetPickers()
{
    const struct
    {
        QComboBox *combo;
        const char *text;
    } pickers[] = {{m_combo5, "1"}, {m_combo6, "0"}, {m_combo7, "0"}, {m_combo8, "1"}};
    for (const auto &p : pickers) {
        p.combo->clear();
        p.combo->setEditText(QString::fromLatin1(p.text));
    }
}

void SkillPage::fillPickers()
{
    auto fill = [](QComboBox *combo, int from, int to) {
        const QString shown = combo->currentText();
        for (int i = from; i <= to; ++i)
            combo->addItem(calc::numberText(i));
        combo->setEditText(shown);
    };
    fill(m_combo6, 0, m_bounds.maxMeridian - 1);
    fill(m_combo5, 1, m_bounds.maxMeridian);
    fill(m_combo7, 0, m_bounds.maxLifeSkill - 1);
    fill(m_combo8, 1, m_bounds.maxLifeSkill);
}

void SkillPage::onCommand7Clicked()
{
    const auto busy = calc::busyScope(this);
    const auto cost = calc::meridianCost(m_combo6->currentText(), m_combo5->currentText(), m_bounds.maxLevel);
    if (!cost.message.isEmpty()) {
        ui::showHint(window(), cost.message);
        return;
    }
    m_text10->setText(cost.experience ? calc::numberText(*cost.experience) : QString());
    m_text9->setText(cost.money ? calc::numberText(*cost.money) : QString());
}

void SkillPage::onCommand6Clicked()
{
    m_combo5->setEditText(QStringLiteral("2"));
    m_combo6->setEditText(QStringLiteral("1"));
    m_text9->clear();
    m_text10->clear();
}

void SkillPage::onOption1Toggled(bool checked)
{
    if (checked)
        m_label14->setText(QStringLiteral("消耗帮贡："));
}

void SkillPage::onOption2Toggled(bool checked)
{
    if (checked)
        m_label14->setText(QStringLiteral("消耗人气："));
}

void SkillPage::onCommand12Clicked()
{
    const auto busy = calc::busyScope(this);
    const auto teacher = m_option2->isChecked() ? db::Teacher::Npc : db::Teacher::Guild;
    const auto figures = calc::lifeSkillFigures(teacher, m_combo7->currentText(), m_combo8->currentText());
    if (!figures.message.isEmpty()) {
        ui::showHint(window(), figures.message);
        return;
    }
    m_text8->setText(calc::numberText(figures.experience));
    m_text12->setText(calc::numberText(figures.money));
    m_text13->setText(calc::numberText(figures.third));
}

void SkillPage::onCommand13Clicked()
{
    m_text8->clear();
    m_text12->clear();
    m_text13->clear();
}
