#include "ui/CSSTab.h"

#include "ui/TabControl.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTabBar>

#include <algorithm>

using namespace ui;

CSSTab::CSSTab(QObject *parent)
    : QObject(parent)
{
}

CSSTab::~CSSTab()
{
    Detach();
}

bool CSSTab::Attach(TabControl *SSTabCtr)
{
    if (!SSTabCtr || c_Tab)
        return false;
    c_Tab = SSTabCtr;
    // One row of equal tabs: the control lays its pages out below our tab row.
    c_Tab->setTabSize(m_tabWidth, m_tabHeight);

    // Hover needs mouse moves with no button held, and hover events tell
    // when the mouse moves on to a page. The tab row is a child of its own
    // (Qt's tab bar): its painting is taken over too.
    m_hadMouseTracking = c_Tab->hasMouseTracking();
    m_hadHover = c_Tab->testAttribute(Qt::WA_Hover);
    // The control takes the mouse over its tab row itself, as the picture
    // lies across the row and the pages alike.
    m_barHadMouse = !c_Tab->tabBar()->testAttribute(Qt::WA_TransparentForMouseEvents);
    c_Tab->tabBar()->setAttribute(Qt::WA_TransparentForMouseEvents);
    c_Tab->setMouseTracking(true);
    c_Tab->setAttribute(Qt::WA_Hover);
    c_Tab->installEventFilter(this);
    c_Tab->tabBar()->installEventFilter(this);
    // The control's click event: its current tab changed, by the player or the program.
    m_clickConnection = connect(c_Tab, &TabControl::currentChanged, this, [this] { redraw(true); });
    m_destroyedConnection = connect(c_Tab, &QObject::destroyed, this, &CSSTab::forgetControl);

    rebuild(c_Tab->width(), c_Tab->height());
    m_hoverIndex = -1;
    c_Tab->update();
    return true;
}

bool CSSTab::Detach()
{
    if (!c_Tab)
        return false;
    TabControl *control = c_Tab;
    c_Tab->removeEventFilter(this);
    c_Tab->tabBar()->removeEventFilter(this);
    c_Tab->setMouseTracking(m_hadMouseTracking);
    c_Tab->tabBar()->setAttribute(Qt::WA_TransparentForMouseEvents, !m_barHadMouse);
    c_Tab->setAttribute(Qt::WA_Hover, m_hadHover);
    forgetControl();
    control->update(); // back to the control's own look
    control->tabBar()->update();
    return true;
}

void CSSTab::forgetControl()
{
    disconnect(m_clickConnection);
    disconnect(m_destroyedConnection);
    c_Tab = nullptr;
    DeleteMemDC(m_background);
    DeleteMemDC(m_frame);
    m_width = m_height = m_drawnTabs = 0;
    m_hoverIndex = -1;
}

void CSSTab::setTabWidth(int NewValue)
{
    changeTabSize(m_tabWidth, NewValue);
}

void CSSTab::setTabHeight(int NewValue)
{
    changeTabSize(m_tabHeight, NewValue);
}

void CSSTab::changeTabSize(int &stored, int newValue)
{
    if (newValue == stored)
        return;
    // Narrower than 3 pixels leaves no room for a tab's two sides.
    stored = std::max(3, newValue);
    if (c_Tab) {
        c_Tab->setTabSize(m_tabWidth, m_tabHeight);
        redraw(true);
    }
}

bool CSSTab::Focus() const
{
    return c_Tab && c_Tab->hasFocus();
}

bool CSSTab::isAfterMessage(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::Leave:
    case QEvent::HoverMove:
        return true;
    default:
        return false;
    }
}

bool CSSTab::eventFilter(QObject *watched, QEvent *event)
{
    if (!c_Tab || (watched != c_Tab && watched != c_Tab->tabBar()))
        return false;
    auto *source = static_cast<QWidget *>(watched);
    bool handled = false;
    zSubclass_Proc(source, true, handled, event);
    if (handled)
        return true;
    if (!isAfterMessage(event))
        return false;
    // An event filter only runs before the control. For the messages we follow
    // up, hand the event to the control ourselves first, then finish it here;
    // the control has then seen it exactly once, as usual.
    QPointer<QWidget> receiver = source;
    static_cast<QObject *>(source)->event(event);
    if (c_Tab && receiver) // still attached after the control's own handling
        zSubclass_Proc(receiver, false, handled, event);
    return true;
}

std::uint32_t CSSTab::positionParam(const QWidget *source, const QMouseEvent *event) const
{
    // Mouse messages carry the position in the control's coordinates as two
    // 16-bit halves.
    const QPoint pos = source->mapTo(source->window(), event->position().toPoint());
    const QPoint inControl = c_Tab->mapFrom(source->window(), pos);
    return std::uint32_t(std::uint16_t(inControl.x())) | std::uint32_t(std::uint16_t(inControl.y())) << 16;
}

void CSSTab::zSubclass_Proc(QWidget *source, bool bBefore, bool &bHandled, QEvent *event)
{
    if (bBefore) {
        switch (event->type()) {
        case QEvent::Paint:
            bHandled = true;
            paintControl(source);
            break;
        case QEvent::MouseMove: {
            bHandled = true;
            // Qt reports leaving the control without being asked.
            const std::uint32_t lParam = positionParam(source, static_cast<QMouseEvent *>(event));
            mouseMove(LOWORD(lParam), HIWORD(lParam));
            break;
        }
        case QEvent::MouseButtonPress: {
            bHandled = true;
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const std::uint32_t lParam = positionParam(source, mouse);
            const int button = mouse->button() == Qt::LeftButton    ? 1
                               : mouse->button() == Qt::RightButton ? 2
                               : mouse->button() == Qt::MiddleButton ? 3
                                                                     : 0;
            buttonDown(button, LOWORD(lParam), HIWORD(lParam));
            break;
        }
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            bHandled = true;
            break;
        default:
            break;
        }
        return;
    }

    switch (event->type()) {
    case QEvent::Resize:
        // Qt replays a size set before the first show; only a new size rebuilds.
        if (source == c_Tab && (c_Tab->width() != m_width || c_Tab->height() != m_height))
            rebuild(c_Tab->width(), c_Tab->height());
        break;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        redraw(true);
        break;
    case QEvent::Leave:
        mouseLeave();
        break;
    case QEvent::HoverMove: {
        // The mouse went on to one of the control's pages: it has left the
        // control's own surface, though Qt sends no Leave for a child.
        if (source != c_Tab)
            break;
        const QWidget *child = c_Tab->childAt(static_cast<QHoverEvent *>(event)->position().toPoint());
        if (child && child != c_Tab->tabBar() && !c_Tab->tabBar()->isAncestorOf(child))
            mouseLeave();
        break;
    }
    default:
        break;
    }
}

void CSSTab::rebuild(int width, int height)
{
    DeleteMemDC(m_background);
    DeleteMemDC(m_frame);
    m_width = width;
    m_height = height;
    // As many pixels as the screen shows for the control, so that captions
    // are drawn at the screen's resolution instead of blown up from 1x.
    const qreal ratio = c_Tab->devicePixelRatio();
    m_background = CreateMemDC(width, height, ratio);
    m_frame = CreateMemDC(width, height, ratio);
    const QString face = c_Tab->font().family();
    for (MemSurface *dc : {m_background.get(), m_frame.get()}) {
        SetMemDCFont(dc, face, 14);
        SetMemDCBackMode(dc, BackTransparent);
    }
    emit DrawBackGround(m_background.get(), width, height);
    BlitMemDC(m_frame.get(), 0, 0, width, height, m_background.get(), 0, 0);
    redraw(false);
}

void CSSTab::redraw(bool paint)
{
    if (!c_Tab)
        return;
    BlitMemDC(m_frame.get(), 0, 0, m_width, m_height, m_background.get(), 0, 0);
    const int tabs = c_Tab->count();
    for (int i = 0; i < tabs; ++i)
        emit DrawTab(m_frame.get(), i, i == m_hoverIndex ? 1 : 0, i * m_tabWidth, 0, m_tabWidth, m_tabHeight);
    m_drawnTabs = tabs;
    if (paint) {
        c_Tab->update();
        c_Tab->tabBar()->update();
    }
}

void CSSTab::paintControl(QWidget *surface)
{
    // Moved to a screen of another pixel ratio: the picture is made anew for it.
    if (m_frame && m_frame->ratio() != c_Tab->devicePixelRatio())
        rebuild(m_width, m_height);
    // A tab added to the control since the last redraw still needs drawing.
    if (m_drawnTabs != c_Tab->count())
        redraw(false);
    if (!m_frame)
        return;
    // The tab row shows its part of the one picture of the whole control.
    QPainter p(surface);
    p.drawImage(surface->mapTo(c_Tab, QPoint(0, 0)) * -1, m_frame->pixels);
}

void CSSTab::mouseMove(int x, int y)
{
    if (y > m_tabHeight) {
        if (m_hoverIndex >= 0) {
            m_hoverIndex = -1;
            redraw(true);
        }
        return;
    }
    const int k = x / m_tabWidth;
    if (k < 0 || k > c_Tab->count() - 1) {
        if (m_hoverIndex != -1) {
            m_hoverIndex = -1;
            redraw(true);
        }
    } else if (k != m_hoverIndex) {
        m_hoverIndex = k;
        redraw(true);
    }
}

void CSSTab::buttonDown(int button, int x, int y)
{
    if (button != 1 || y > m_tabHeight)
        return;
    const int k = x / m_tabWidth;
    if (k >= 0 && k <= c_Tab->count() - 1)
        c_Tab->setCurrentIndex(k);
}

void CSSTab::mouseLeave()
{
    if (m_hoverIndex >= 0) {
        m_hoverIndex = -1;
        redraw(true);
    }
}
