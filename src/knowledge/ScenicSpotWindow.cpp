/*
 * Opens a list that fills the whole window and writes into it one line per scenic spot read from
 * the database, each passed through knowledge::entryOrNoInfo, in the order the read returns them.
 */
#include "knowledge/ScenicSpotWindow.h"

#include "db/Connection.h"
#include "db/Statements.h"
#include "knowledge/ReferenceData.h"
#include "ui/Layout.h"
#include "ui/MessageHint.h"

#include <QListWidget>

ScenicSpotWindow::ScenicSpotWindow(QWidget *parent)
    : ReferenceWindow(QStringLiteral("ScenicSpotWindow"), QStringLiteral("名胜坐标"), 3735, 6210, parent)
{
    auto *list = ui::place<QListWidget>(this, "List1", 0, 0, width(), height());
    fillList(list);
    list->setFocus();
}

void ScenicSpotWindow::fillList(QListWidget *list)
{
    const auto spots = db::scenicSpots();
    if (!spots.ok()) {
        // Not shown yet: the box goes over the window that opened this one.
        ui::showHint(parentWidget(), db::readFailure(QStringLiteral("名胜坐标"), spots.error));
        // The window still opens, with an empty list.
        return;
    }
    for (const QString &spot : *spots.value)
        list->addItem(knowledge::entryOrNoInfo(spot));
}
