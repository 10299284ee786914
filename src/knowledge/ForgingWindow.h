#pragma once

#include "knowledge/ReferenceWindow.h"

// 装备打造属性: the table of the attribute ranges that forging gives to
// each kind of equipment by level; nothing to click.
class ForgingWindow : public ReferenceWindow
{
    Q_OBJECT

public:
    explicit ForgingWindow(QWidget *parent = nullptr);
};
