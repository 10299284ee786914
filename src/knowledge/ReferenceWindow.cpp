#include "knowledge/ReferenceWindow.h"

#include "ui/Layout.h"

#include <QRadioButton>
#include <QScreen>

ReferenceWindow::ReferenceWindow(const QString &name, const QString &caption, int widthTwips, int heightTwips,
                                 QWidget *parent)
    : QDialog(parent)
{
    setObjectName(name);
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(ui::twips(widthTwips), ui::twips(heightTwips));
    setModal(true);
}

void ReferenceWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_centred)
        return;
    m_centred = true;
    if (const QScreen *s = screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(s->availableGeometry().center());
        move(frame.topLeft());
    }
}

QString ReferenceWindow::checkedCaption(const QList<QRadioButton *> &options)
{
    for (const QRadioButton *option : options) {
        if (option->isChecked())
            return option->text();
    }
    return {};
}
