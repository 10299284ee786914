#include "knowledge/ForgingWindow.h"

#include "knowledge/ForgingPicture.h"

ForgingWindow::ForgingWindow(QWidget *parent)
    : ReferenceWindow(QStringLiteral("ForgingWindow"), QStringLiteral("装备打造属性"), 13290, 2700, parent)
{
    m_picture1 = new ForgingPicture(this);
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    m_picture1->move(0, 0);
}
