#pragma once

#include "knowledge/ReferenceWindow.h"

#include <QList>

class QGroupBox;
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
    void onOption1Click();

    QWidget *m_picture1;
    QGroupBox *m_frame1;
    QLabel *m_label1;
    QLabel *m_label2;
    QLabel *m_label3;
    QList<QRadioButton *> m_option1;
};
