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
constexpr int ColumnX[] = {14, 150};
} // namespace

FormationWindow::FormationWindow(QWidget *parent)
    : ReferenceWindow(QStringLiteral("FormationWindow"), QStringLiteral("阵法介绍"), 4425, 4200, parent)
{
    m_frame1 = place<QGroupBox>(this, "Frame1", 8, 4, width() - 16, 128);
    m_frame1->setTitle(QStringLiteral("阵法介绍"));
    const QStringList &names = knowledge::formationNames();
    for (int i = 0; i < names.size(); ++i) {
        auto *option = place<QRadioButton>(m_frame1, ui::arrayName(QStringLiteral("Option1"), i),
                                           ColumnX[i / OptionsPerColumn], 22 + (i % OptionsPerColumn) * OptionHeight,
                                           126, OptionHeight, names[i]);
        connect(option, &QRadioButton::clicked, this, &FormationWindow::onOption1Click);
        m_option1 << option;
    }

    m_text1 = place<QPlainTextEdit>(this, "Text1", 8, 138, width() - 16, height() - 146);
    // A reader: the text can be selected and scrolled, not edited.
    m_text1->setReadOnly(true);
    m_text1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void FormationWindow::onOption1Click()
{
    const QString name = checkedCaption(m_option1);
    if (name.isEmpty())
        return;
    const auto text = db::formationText(name);
    if (!text.ok())
        ui::showHint(this, db::readFailure(QStringLiteral("阵法介绍"), text.error));
    m_text1->setPlainText(knowledge::textOrNoInfo(name, text.value.value_or(QString())));
}
