#include "ui/WindowFrame.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace ui {
namespace {

constexpr char ScrollName[] = "WindowScroll";

QMargins marginsOf(const QWidget *window)
{
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    return QMargins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                    frame.bottom() - inner.bottom());
}

// The window's frame, or before the window manager has framed it, the frame
// of another toolbox window on screen (all get the same); none if there is none.
QMargins frameMargins(const QWidget *window)
{
    const QMargins own = marginsOf(window);
    if (!own.isNull())
        return own;
    for (const QWidget *other : QApplication::topLevelWidgets()) {
        if (other == window || !other->isVisible() || other->windowType() != window->windowType())
            continue;
        if (const QMargins theirs = marginsOf(other); !theirs.isNull())
            return theirs;
    }
    return own;
}

QScrollArea *scrollOf(const QWidget *window)
{
    return window->findChild<QScrollArea *>(QString::fromLatin1(ScrollName), Qt::FindDirectChildrenOnly);
}

int scrollBarExtent(const QWidget *window)
{
    return window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, window);
}

QScrollArea *newScrollArea(QWidget *parent)
{
    auto *area = new QScrollArea(parent);
    area->setObjectName(QString::fromLatin1(ScrollName));
    area->setFrameShape(QFrame::NoFrame);
    // Not a stop of its own for Tab: the controls inside are, and the area
    // scrolls to each as it gets the focus.
    area->setFocusPolicy(Qt::NoFocus);
    return area;
}

// Moves the laid-out controls of a window into a scroll area filling it,
// keeping their places, their visibility and the order Tab visits them in.
QScrollArea *wrapControls(QWidget *window)
{
    QList<QWidget *> focusOrder;
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        focusOrder << w;

    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("WindowContent"));
    content->setFixedSize(window->size());
    const QList<QWidget *> controls = window->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *control : controls) {
        if (control->isWindow())
            continue;
        const QRect place = control->geometry();
        const bool hidden = control->isHidden();
        control->setParent(content);
        control->setGeometry(place);
        control->setVisible(!hidden);
    }
    for (qsizetype i = 1; i < focusOrder.size(); ++i)
        QWidget::setTabOrder(focusOrder[i - 1], focusOrder[i]);

    QScrollArea *area = newScrollArea(window);
    area->setWidget(content);
    area->show(); // made while the window is being shown
    return area;
}

// A main window keeps its menu and status bar; its central area scrolls.
QScrollArea *wrapCentre(QMainWindow *window)
{
    QWidget *centre = window->takeCentralWidget();
    QScrollArea *area = newScrollArea(window);
    area->setWidget(centre);
    window->setCentralWidget(area);
    // Made while the window is being shown: shown by hand, or the layout
    // would leave it out.
    area->show();
    return area;
}

// Makes the window's client area fit room: its content scrolls when it is
// larger.
void fitClientArea(QWidget *window, QSize room)
{
    auto *main = qobject_cast<QMainWindow *>(window);
    QScrollArea *area = scrollOf(window); // made by an earlier fitting
    // What is laid out: the whole client area, or for a main window its centre
    // with the menu and status bar around it.
    QWidget *centre = main ? (area ? area->widget() : main->centralWidget()) : nullptr;
    if (main && !centre)
        return;
    const QSize around = main ? window->size() - (area ? area->size() : centre->size()) : QSize(0, 0);
    const QSize content = main ? centre->size() : area ? area->widget()->size() : window->size();
    const QSize free = room - around;
    if (!area && content.width() <= free.width() && content.height() <= free.height())
        return;

    if (!area)
        area = main ? wrapCentre(main) : wrapControls(window);
    const QSize shown = scrolledClientSize(content, free, scrollBarExtent(area));
    if (main) {
        area->setFixedSize(shown);
        if (window->layout())
            window->layout()->activate();
    } else {
        window->setFixedSize(shown);
        area->setGeometry(QRect(QPoint(0, 0), shown));
    }
}

// Fits the window into its screen's free area and puts its frame there:
// centred on the first show; later only moved back inside if it sticks out.
void place(QWidget *window, bool centre)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QMargins margins = frameMargins(window);
    fitClientArea(window, area.size().shrunkBy(margins));
    const QRect frame(window->frameGeometry().topLeft(), window->size().grownBy(margins));
    if (centre)
        window->move(placedFrameCorner(frame.size(), area));
    else if (!area.contains(frame))
        window->move(cornerInside(frame, area));
}

class PlaceOnShow : public QObject
{
public:
    explicit PlaceOnShow(QWidget *window)
        : QObject(window)
        , m_window(window)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Show) {
            m_window->removeEventFilter(this);
            place(m_window, true);
            // The window manager's frame is known once the window is up.
            m_handle = m_window->windowHandle();
            if (m_handle)
                m_handle->installEventFilter(this);
            else
                deleteLater();
        } else if (m_handle && watched == m_handle && event->type() == QEvent::Expose && m_handle->isExposed()) {
            m_handle->removeEventFilter(this);
            place(m_window, false);
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *m_window;
    QPointer<QWindow> m_handle;
};

} // namespace

QSize scrolledClientSize(QSize content, QSize room, int scrollBarExtent)
{
    bool across = content.width() > room.width();
    bool down = content.height() > room.height();
    if (across && !down && content.height() + scrollBarExtent > room.height())
        down = true;
    if (down && !across && content.width() + scrollBarExtent > room.width())
        across = true;
    return QSize(std::min(content.width() + (down ? scrollBarExtent : 0), room.width()),
                 std::min(content.height() + (across ? scrollBarExtent : 0), room.height()));
}

QPoint cornerInside(QRect placed, const QRect &area)
{
    if (placed.right() > area.right())
        placed.moveRight(area.right());
    if (placed.bottom() > area.bottom())
        placed.moveBottom(area.bottom());
    if (placed.left() < area.left())
        placed.moveLeft(area.left());
    if (placed.top() < area.top())
        placed.moveTop(area.top());
    return placed.topLeft();
}

QPoint placedFrameCorner(QSize frame, const QRect &area)
{
    QRect placed(QPoint(0, 0), frame);
    placed.moveCenter(area.center());
    return cornerInside(placed, area);
}

void fixWindowFrame(QWidget *window, int clientWidth, int clientHeight, MinimiseButton minimise)
{
    // A dialog stays a dialog; any other top-level widget is a plain window.
    const Qt::WindowType type = window->windowType() == Qt::Dialog ? Qt::Dialog : Qt::Window;
    Qt::WindowFlags flags = type | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (minimise == MinimiseButton::Shown)
        flags |= Qt::WindowMinimizeButtonHint;
    window->setWindowFlags(flags);
    window->setFixedSize(clientWidth, clientHeight);
}

void setUpWindow(QWidget *window, const QString &name, const QString &caption, int clientWidth, int clientHeight,
                 MinimiseButton minimise)
{
    window->setObjectName(name);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(caption);
    fixWindowFrame(window, clientWidth, clientHeight, minimise);
    placeOnFirstShow(window);
}

void placeOnFirstShow(QWidget *window)
{
    window->installEventFilter(new PlaceOnShow(window));
}

} // namespace ui
