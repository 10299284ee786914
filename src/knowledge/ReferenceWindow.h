#pragma once

#include <QDialog>
#include <QList>

class QRadioButton;

// What the four reference windows share: a fixed single border without
// maximise or minimise, a client area laid out in twips, centred on the
// screen, deleted when closed. They are opened with exec() over the main
// window, which waits.
class ReferenceWindow : public QDialog
{
    Q_OBJECT

protected:
    ReferenceWindow(const QString &name, const QString &caption, int widthTwips, int heightTwips,
                    QWidget *parent);

    // The caption of the first checked option, testing the indices in
    // order; empty when none is checked.
    static QString checkedCaption(const QList<QRadioButton *> &options);
};
