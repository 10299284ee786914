#pragma once

#include <QList>
#include <QString>
#include <QWidget>

// A tab control whose tabs all lie in one row along the top edge: tab i is
// the rectangle (i × tabWidth, 0, tabWidth, tabHeight). Each tab may carry
// a page widget, shown below the tab row while its tab is current. Its look
// can be taken over by an owner-drawn painter through an event filter.
class TabControl : public QWidget
{
    Q_OBJECT

public:
    explicit TabControl(QWidget *parent = nullptr);

    // Adds a tab; page may be null for a tab that only acts when chosen.
    int addTab(QWidget *page, const QString &caption);

    int count() const { return int(m_tabs.size()); }
    QString tabCaption(int index) const;
    QWidget *page(int index) const;

    int currentIndex() const { return m_current; }
    // Makes index current; a change raises currentChanged (the control's
    // click event), whether the player or the program made it.
    void setCurrentIndex(int index);

    int tabWidth() const { return m_tabWidth; }
    int tabHeight() const { return m_tabHeight; }
    void setTabSize(int width, int height);
    QRect tabRect(int index) const;
    // The tab under a point of the tab row, or -1.
    int tabAt(QPoint pos) const;
    // Where the pages sit: below the tab row, inside the panel frame.
    QRect pageRect() const;

signals:
    void currentChanged(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutPages();

    struct Tab
    {
        QWidget *page;
        QString caption;
    };
    QList<Tab> m_tabs;
    int m_current = -1;
    int m_tabWidth = 80;
    int m_tabHeight = 20;
};
