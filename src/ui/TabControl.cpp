#include "ui/TabControl.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionTab>
#include <QStyleOptionTabWidgetFrame>

TabControl::TabControl(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
}

int TabControl::addTab(QWidget *page, const QString &caption)
{
    if (page) {
        page->setParent(this);
        page->setVisible(false);
    }
    m_tabs.append({page, caption});
    const int index = count() - 1;
    if (m_current < 0) {
        m_current = index;
        if (page)
            page->setVisible(true);
    }
    layoutPages();
    update();
    return index;
}

QString TabControl::tabCaption(int index) const
{
    return index >= 0 && index < count() ? m_tabs[index].caption : QString();
}

QWidget *TabControl::page(int index) const
{
    return index >= 0 && index < count() ? m_tabs[index].page : nullptr;
}

void TabControl::setCurrentIndex(int index)
{
    if (index < 0 || index >= count() || index == m_current)
        return;
    if (QWidget *old = page(m_current))
        old->setVisible(false);
    m_current = index;
    if (QWidget *now = page(m_current))
        now->setVisible(true);
    update();
    emit currentChanged(index);
}

void TabControl::setTabSize(int width, int height)
{
    m_tabWidth = qMax(3, width);
    m_tabHeight = qMax(3, height);
    layoutPages();
    update();
}

QRect TabControl::tabRect(int index) const
{
    return QRect(index * m_tabWidth, 0, m_tabWidth, m_tabHeight);
}

int TabControl::tabAt(QPoint pos) const
{
    if (pos.y() < 0 || pos.y() > m_tabHeight || pos.x() < 0)
        return -1;
    const int k = pos.x() / m_tabWidth;
    return k < count() ? k : -1;
}

QRect TabControl::pageRect() const
{
    return QRect(1, m_tabHeight, width() - 2, height() - m_tabHeight - 1);
}

void TabControl::layoutPages()
{
    const QRect r = pageRect();
    for (const Tab &t : m_tabs)
        if (t.page)
            t.page->setGeometry(r);
}

void TabControl::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutPages();
}

void TabControl::paintEvent(QPaintEvent *)
{
    // The control's own plain look; the main window paints its strip itself.
    QPainter p(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    frame.rect = QRect(0, m_tabHeight - 1, width(), height() - m_tabHeight + 1);
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &p, this);
    for (int i = 0; i < count(); ++i) {
        QStyleOptionTab tab;
        tab.initFrom(this);
        tab.rect = tabRect(i);
        tab.text = m_tabs[i].caption;
        tab.shape = QTabBar::RoundedNorth;
        tab.position = QStyleOptionTab::Middle;
        if (i == m_current)
            tab.state |= QStyle::State_Selected;
        else
            tab.state &= ~QStyle::State_Selected;
        style()->drawControl(QStyle::CE_TabBarTab, &tab, &p, this);
    }
}

void TabControl::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int k = tabAt(event->position().toPoint());
    if (k >= 0)
        setCurrentIndex(k);
}

void TabControl::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Left && m_current > 0)
        setCurrentIndex(m_current - 1);
    else if (event->key() == Qt::Key_Right && m_current + 1 < count())
        setCurrentIndex(m_current + 1);
    else
        QWidget::keyPressEvent(event);
}
