#pragma once

#include <QString>
#include <QTabWidget>

// Qt's tab widget with every tab the same size, in one row along the top
// edge: tab i is the rectangle (i × tabWidth, 0, tabWidth, tabHeight), and
// the pages sit below it. Being a QTabWidget, its tabs are seen by
// accessibility tools and move with the keyboard (arrows on the tab row;
// Ctrl+Tab, Ctrl+PgDn and back with Shift or Ctrl+PgUp anywhere on a page). An owner-drawn painter
// (CSSTab) can take over its look.
class TabControl : public QTabWidget
{
    Q_OBJECT

public:
    explicit TabControl(QWidget *parent = nullptr);

    // Adds a tab; page may be null for a tab that only acts when chosen.
    int addTab(QWidget *page, const QString &caption);
    // The page of a tab, null for a tab without one.
    QWidget *page(int index) const;

    int tabWidth() const { return m_tabWidth; }
    int tabHeight() const { return m_tabHeight; }
    void setTabSize(int width, int height);
    // In the control's own coordinates.
    QRect tabRect(int index) const;
    // Where the pages sit: below the tab row, inside the panel frame.
    QRect pageRect() const;
    // Makes the tab step places on current, wrapping round at either end.
    void moveBy(int step);

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void layoutRowAndPages();
    void showPageArea();

    int m_tabWidth = 80;
    int m_tabHeight = 20;
};
