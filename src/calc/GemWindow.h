#pragma once

#include <QDialog>

class QLineEdit;

// 宝石合成: how many gems of levels 1 to 3 pass through the synthesis of one
// gem of a chosen level, and what its level-1 gems cost. Modal.
class GemWindow : public QDialog
{
    Q_OBJECT

public:
    explicit GemWindow(QWidget *parent = nullptr);

private:
    void compute();
    void clear();

    QLineEdit *m_targetLevel;
    QLineEdit *m_level1Price; // in 万
    QLineEdit *m_level1Gems;
    QLineEdit *m_level2Gems;
    QLineEdit *m_level3Gems;
    QLineEdit *m_totalMoney;
};
