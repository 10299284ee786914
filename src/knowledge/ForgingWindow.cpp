/*
 * Opens a reference window whose only content is one ForgingPicture at its top-left corner.
 */
#include "knowledge/ForgingWindow.h"

#include "knowledge/ForgingPicture.h"

ForgingWindow::ForgingWindow(QWidget *parent)
    : ReferenceWindow(QStringLiteral("ForgingWindow"), QStringLiteral("装备打造属性"), 13290, 2700, parent)
{
    auto *table = new ForgingPicture(this);
    table->setObjectName(QStringLiteral("Picture1"));
    table->move(0, 0);
}
