#pragma once

#include "knowledge/ReferenceWindow.h"

#include <QList>

class QLabel;
class QRadioButton;

// 无双技能: the rage cost and effect of each Wushuang skill. Opens on
// 回春术 as laid out; a click on another skill reads that skill's row.
class WushuangWindow : public ReferenceWindow
{
    Q_OBJECT

public:
    explicit WushuangWindow(QWidget *parent = nullptr);

private:
    void showCheckedSkill();

    QLabel *m_skillName;
    QLabel *m_skillRage;
    QLabel *m_skillDescription;
    QList<QRadioButton *> m_skillOptions;
};
