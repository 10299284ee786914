/*
 * Builds a fixed header of three coloured labels and, below it, one radio button per name from
 * knowledge::wushuangSkillNames, placed in columns. Each button's click runs showCheckedSkill,
 * which reads the checked skill's row and rewrites the three labels from knowledge::skillLabels.
 * Until a click, the labels hold only the laid-out first skill.
 */
#include "knowledge/WushuangWindow.h"

#include "db/Connection.h"
#include "db/Statements.h"
#include "knowledge/ReferenceData.h"
#include "ui/FieldRules.h"
#include "ui/Keyboard.h"
#include "ui/Layout.h"
#include "ui/MessageHint.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

using ui::place;

namespace {

// Fifteen options a column, filled column by column; the columns are as
// wide as their longest caption needs.
constexpr int OptionsPerColumn = 15;
constexpr int OptionTop = 114;
constexpr int OptionHeight = 24;
constexpr struct
{
    int x;
    int width;
} OptionColumns[] = {{10, 118}, {128, 118}, {246, 128}, {374, 90}};

// Places a label with an Arial font of the given size and weight, and sets its text colour through
// the WindowText role of its own palette.
QLabel *styledLabel(QWidget *parent, const char *name, int x, int y, int w, int h, const QString &text,
                    int pointSize, bool bold, const QColor &colour)
{
    auto *label = place<QLabel>(parent, name, x, y, w, h, text);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(pointSize);
    arial.setBold(bold);
    label->setFont(arial);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

} // namespace

WushuangWindow::WushuangWindow(QWidget *parent)
    : ReferenceWindow(QStringLiteral("WushuangWindow"), QStringLiteral("无双技能"), 7050, 7170, parent)
{
    auto *header = place<QWidget>(this, "Picture1", 0, 0, width(), 106);
    auto *descriptionFrame = place<QGroupBox>(header, "Frame1", 8, 4, width() - 16, 100);
    descriptionFrame->setTitle(QStringLiteral("无双技能描述"));
    const int labelWidth = descriptionFrame->width() - 24;
    // As laid out: the first skill, shown without reading the database.
    m_skillName = styledLabel(descriptionFrame, "Label1", 12, 20, labelWidth, 24, QStringLiteral("回春术"), 12, true,
                              QColor(255, 0, 0));
    m_skillRage = styledLabel(descriptionFrame, "Label2", 12, 46, labelWidth, 18, QStringLiteral("所需怒气：40"), 9,
                              false, QColor(0, 0, 255));
    m_skillDescription
        = styledLabel(descriptionFrame, "Label3", 12, 64, labelWidth, 34,
                      QStringLiteral("技能描述：恢复己方指定单位上限6%+300的生命。"), 9, false, QColor(255, 0, 255));
    m_skillDescription->setWordWrap(true);
    m_skillDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    const QStringList &names = knowledge::wushuangSkillNames();
    for (int i = 0; i < names.size(); ++i) {
        // Column i / 15 and row i % 15: option 17 lands in the second column (x 128) at y 114 + 2
        // × 24 = 162.
        const auto column = OptionColumns[i / OptionsPerColumn];
        auto *option = place<QRadioButton>(this, ui::arrayName(QStringLiteral("Option1"), i), column.x,
                                           OptionTop + (i % OptionsPerColumn) * OptionHeight, column.width,
                                           OptionHeight, names[i]);
        connect(option, &QRadioButton::clicked, this, &WushuangWindow::showCheckedSkill);
        m_skillOptions << option;
    }
    // first() needs at least one skill name; checking the first option keeps the buttons in step
    // with the preset labels.
    m_skillOptions.first()->setChecked(true);
    m_skillOptions.first()->setFocus();
    for (QLabel *label : {m_skillName, m_skillRage, m_skillDescription})
        ui::makeSelectable(label, false);
}

void WushuangWindow::showCheckedSkill()
{
    // Empty when no option is checked; the labels are then left as they are.
    const QString name = checkedCaption(m_skillOptions);
    if (name.isEmpty())
        return;
    const auto row = db::wushuangSkill(name);
    if (!row.ok())
        ui::showHint(this, db::readFailure(QStringLiteral("无双技能资料"), row.error));
    const knowledge::SkillLabels shown = knowledge::skillLabels(name, row.value);
    m_skillName->setText(shown.name);
    m_skillRage->setText(shown.rage);
    m_skillDescription->setText(shown.description);
}
