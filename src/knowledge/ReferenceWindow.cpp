/*
 * Base of the reference dialogs: the frame is set up through ui::setUpWindow with sizes converted
 * from twips, and the dialog is made modal.
 */
#include "knowledge/ReferenceWindow.h"

#include "ui/Layout.h"
#include "ui/WindowFrame.h"

#include <QRadioButton>

ReferenceWindow::ReferenceWindow(const QString &name, const QString &caption, int widthTwips, int heightTwips,
                                 QWidget *parent)
    : QDialog(parent)
{
    ui::setUpWindow(this, name, caption, ui::twips(widthTwips), ui::twips(heightTwips), ui::MinimiseButton::Hidden);
    setModal(true);
}

QString ReferenceWindow::checkedCaption(const QList<QRadioButton *> &options)
{
    // The first checked button in list order wins.
    for (const QRadioButton *option : options) {
        if (option->isChecked())
            return option->text();
    }
    return {};
}
