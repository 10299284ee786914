#pragma once

#include "knowledge/ReferenceWindow.h"

class QListWidget;

// 名胜坐标: every scenic spot with its map and coordinates, read afresh on
// each opening in stored order.
class ScenicSpotWindow : public ReferenceWindow
{
    Q_OBJECT

public:
    explicit ScenicSpotWindow(QWidget *parent = nullptr);

private:
    void fillList(QListWidget *list);
};
