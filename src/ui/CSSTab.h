#pragma once

#include "ui/MemDC.h"

#include <QObject>

#include <cstdint>

class QEvent;
class QMouseEvent;
class QWidget;
class TabControl;

// Owner-drawn look for a TabControl. Once attached it takes over the control's
// painting and mouse handling: it composes the whole picture off-screen and
// leaves the look to its owner, who answers DrawBackGround (once per size) and
// DrawTab (once per tab and redraw). It keeps a hover highlight for the tab
// under the mouse and selects a tab on a left press in the tab row. Keyboard
// and focus handling stay the control's own.
class CSSTab : public QObject
{
    Q_OBJECT

public:
    explicit CSSTab(QObject *parent = nullptr);
    ~CSSTab() override;

    // Halves of a 32-bit message parameter as signed 16-bit numbers.
    static constexpr int LOWORD(std::uint32_t DWord) { return std::int16_t(DWord & 0xFFFF); }
    static constexpr int HIWORD(std::uint32_t DWord) { return std::int16_t(DWord >> 16); }

    // False when no control is given or one is attached already.
    bool Attach(TabControl *SSTabCtr);
    // Gives the control its own painting and mouse handling back; false when
    // nothing was attached.
    bool Detach();

    // The attached control, null when detached.
    TabControl *hWnd() const { return c_Tab; }
    int TabWidth() const { return m_tabWidth; }
    void setTabWidth(int NewValue);
    int TabHeight() const { return m_tabHeight; }
    void setTabHeight(int NewValue);
    // Attached and the control has the keyboard focus.
    bool Focus() const;

    // The tab under the mouse, -1 for none.
    int hoverIndex() const { return m_hoverIndex; }
    // The finished picture (background plus tabs) the control shows.
    const ui::MemSurface *frameSurface() const { return m_frame.get(); }

signals:
    // The owner paints the whole background into hDC (the background surface).
    void DrawBackGround(ui::MemSurface *hDC, int Width, int Height);
    // The owner paints tab TabIndex into hDC (the frame surface); State is 1
    // while the mouse is over the tab.
    void DrawTab(ui::MemSurface *hDC, int TabIndex, int State, int Left, int Top, int Width, int Height);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // One intercepted message, seen before (bBefore) or after the control's
    // own handling; bHandled stops the control from seeing it.
    // source is the control or its tab row.
    void zSubclass_Proc(QWidget *source, bool bBefore, bool &bHandled, QEvent *event);
    static bool isAfterMessage(const QEvent *event);
    std::uint32_t positionParam(const QWidget *source, const QMouseEvent *event) const;

    void changeTabSize(int &stored, int newValue);
    void rebuild(int width, int height);
    void redraw(bool paint);
    void paintControl(QWidget *surface);
    void mouseMove(int x, int y);
    void buttonDown(int button, int x, int y);
    void mouseLeave();
    void forgetControl();

    TabControl *c_Tab = nullptr;
    QMetaObject::Connection m_clickConnection;
    QMetaObject::Connection m_destroyedConnection;
    bool m_hadMouseTracking = false;
    bool m_barHadMouse = true;
    bool m_hadHover = false;

    ui::MemDCHandle m_background;
    ui::MemDCHandle m_frame;
    int m_width = 0;
    int m_height = 0;
    int m_drawnTabs = 0; // tabs in the frame surface, to catch tabs added later

    int m_hoverIndex = -1;
    int m_tabWidth = 70;
    int m_tabHeight = 20;
};
