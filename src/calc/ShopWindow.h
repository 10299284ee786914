#pragma once

#include <QWidget>

class QLineEdit;

// 商会系统: what new shop counters cost and what running counters cost per
// day, from the server's commerce index. It replaces the main window while
// it is open.
class ShopWindow : public QWidget
{
    Q_OBJECT

public:
    explicit ShopWindow(QWidget *parent = nullptr);

private:
    void computeOpening();
    void clearOpening();
    void computeRunning();
    void clearRunning();

    QLineEdit *m_commerceIndex; // percent, for both calculations

    // Opening new counters.
    QLineEdit *m_newCounters;
    QLineEdit *m_openingCost;

    // Running costs per day.
    QLineEdit *m_counters;
    QLineEdit *m_runningCounters;
    QLineEdit *m_openingHours;
    QLineEdit *m_sales;
    QLineEdit *m_fullFunds;
    QLineEdit *m_dailyFee;
    QLineEdit *m_netProfit;
};
