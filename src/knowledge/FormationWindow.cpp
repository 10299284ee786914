/*
 * Builds a window with one radio button per formation name above a read-only text area. Clicking a
 * button reads that formation's text from the database and shows it, with a hint box if the read
 * fails.
 */
#include "knowledge/FormationWindow.h"

#include "db/Connection.h"
#include "db/Statements.h"
#include "knowledge/ReferenceData.h"
#include "ui/Layout.h"
#include "ui/MessageHint.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QRadioButton>

using ui::place;

namespace {
// Two columns of five.
constexpr int OptionsPerColumn = 5;
constexpr int OptionHeight = 20;
// The x position of each column, chosen by i / OptionsPerColumn: names 0–4 go in the left column
// and 5–9 in the right.
constexpr int ColumnX[] = {14, 150};
} // namespace

FormationWindow::FormationWindow(QWidget *parent)
    : ReferenceWindow(QStringLiteral("FormationWindow"), QStringLiteral("阵法介绍"), 4425, 4200, parent)
{
    auto *optionFrame = place<QGroupBox>(this, "Frame1", 8, 4, width() - 16, 128);
    optionFrame->setTitle(QStringLiteral("阵法介绍"));
    const QStringList &names = knowledge::formationNames();
    for (int i = 0; i < names.size(); ++i) {
        // For example, i = 7 lands in column 1 (x 150), in row 7 % 5 = 2, so y = 22 + 2 * 20 = 62.
        auto *option = place<QRadioButton>(optionFrame, ui::arrayName(QStringLiteral("Option1"), i),
                                           ColumnX[i / OptionsPerColumn], 22 + (i % OptionsPerColumn) * OptionHeight,
                                           126, OptionHeight, names[i]);
        connect(option, &QRadioButton::clicked, this, &FormationWindow::showCheckedFormation);
        m_formationOptions << option;
    }

    m_formationText = place<QPlainTextEdit>(this, "Text1", 8, 138, width() - 16, height() - 146);
    // A reader: the text can be selected and scrolled, not edited.
    m_formationText->setReadOnly(true);
    m_formationText->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The first option gets focus but is not checked, so the text area stays empty until a click.
    if (!m_formationOptions.isEmpty())
        m_formationOptions.first()->setFocus();
}

void FormationWindow::showCheckedFormation()
{
    const QString name = checkedCaption(m_formationOptions);
    if (name.isEmpty())
        return;
    const auto text = db::formationText(name);
    // A failed read still reaches the line below: with no value, an empty string goes to
    // textOrNoInfo.
    if (!text.ok())
        ui::showHint(this, db::readFailure(QStringLiteral("阵法介绍"), text.error));
    m_formationText->setPlainText(knowledge::textOrNoInfo(name, text.value.value_or(QString())));
}
