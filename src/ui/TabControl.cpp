#include "ui/TabControl.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabBar>

namespace {

// Every tab the size its control gives, whatever the caption and the style.
class EqualTabBar : public QTabBar
{
public:
    explicit EqualTabBar(const TabControl *control)
        : m_control(control)
    {
        setExpanding(false);
        setUsesScrollButtons(false);
        setElideMode(Qt::ElideNone);
        setDrawBase(false);
    }

protected:
    QSize tabSizeHint(int) const override { return {m_control->tabWidth(), m_control->tabHeight()}; }
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }

private:
    const TabControl *m_control;
};

// Stands in for the page of a tab that only acts when chosen.
constexpr char NoPage[] = "tabControlNoPage";

} // namespace

TabControl::TabControl(QWidget *parent)
    : QTabWidget(parent)
{
    setTabBar(new EqualTabBar(this));
    setFocusPolicy(Qt::TabFocus);
    connect(this, &QTabWidget::currentChanged, this, &TabControl::showPageArea);

    // From anywhere on a page, whatever field has the focus: Qt's own
    // Ctrl+Tab does not reach past a field that keeps its keys, and Qt 6.4
    // has no Ctrl+PgDn / Ctrl+PgUp for a child field.
    const struct
    {
        QKeySequence keys;
        int step;
    } moves[] = {{QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
                 {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
                 {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
                 {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1}};
    for (const auto &move : moves) {
        auto *shortcut = new QShortcut(move.keys, this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, step = move.step] { moveBy(step); });
    }
}

void TabControl::moveBy(int step)
{
    if (count() > 0)
        setCurrentIndex((currentIndex() + step + count()) % count());
}

void TabControl::showPageArea()
{
    // Below a tab without a page lies the control's own surface.
    if (auto *pages = findChild<QStackedWidget *>(QString(), Qt::FindDirectChildrenOnly))
        pages->setVisible(page(currentIndex()) != nullptr);
}

int TabControl::addTab(QWidget *page, const QString &caption)
{
    if (!page) {
        page = new QWidget;
        page->setProperty(NoPage, true);
    }
    const int index = QTabWidget::addTab(page, caption);
    layoutRowAndPages();
    showPageArea();
    return index;
}

QWidget *TabControl::page(int index) const
{
    QWidget *w = widget(index);
    return w && !w->property(NoPage).toBool() ? w : nullptr;
}

void TabControl::setTabSize(int width, int height)
{
    m_tabWidth = qMax(3, width);
    m_tabHeight = qMax(3, height);
    // The tab bar asks its tabs' sizes again.
    tabBar()->setIconSize(tabBar()->iconSize());
    layoutRowAndPages();
    update();
}

QRect TabControl::tabRect(int index) const
{
    return QRect(index * m_tabWidth, 0, m_tabWidth, m_tabHeight);
}

QRect TabControl::pageRect() const
{
    return QRect(1, m_tabHeight, width() - 2, height() - m_tabHeight - 1);
}

void TabControl::layoutRowAndPages()
{
    // The tab row and the pages where this control's look has them, not
    // where the style would: an owner-drawn picture lies under both.
    tabBar()->setGeometry(0, 0, m_tabWidth * count(), m_tabHeight);
    if (auto *pages = findChild<QStackedWidget *>(QString(), Qt::FindDirectChildrenOnly))
        pages->setGeometry(pageRect());
}

bool TabControl::event(QEvent *event)
{
    const bool handled = QTabWidget::event(event);
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::LayoutRequest:
    case QEvent::StyleChange:
    case QEvent::FontChange:
        layoutRowAndPages();
        break;
    default:
        break;
    }
    return handled;
}

void TabControl::mousePressEvent(QMouseEvent *event)
{
    // A press on the control's own surface within the tab row, as on the row.
    const QPoint pos = event->position().toPoint();
    const int index = pos.x() / m_tabWidth;
    if (event->button() == Qt::LeftButton && pos.x() >= 0 && pos.y() >= 0 && pos.y() < m_tabHeight
        && index < count())
        setCurrentIndex(index);
    else
        QTabWidget::mousePressEvent(event);
}

void TabControl::keyPressEvent(QKeyEvent *event)
{
    // Arrows move between tabs while the control itself has the focus.
    const int current = currentIndex();
    if (event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_Left && current > 0)
        setCurrentIndex(current - 1);
    else if (event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_Right && current + 1 < count())
        setCurrentIndex(current + 1);
    else
        QTabWidget::keyPressEvent(event);
}
