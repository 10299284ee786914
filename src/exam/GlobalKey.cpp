/*
 * Takes F8 from the X server on the root window so presses reach the program whatever window has
 * the keyboard, and turns them into the pressed signal. The constructor finds Qt's X connection,
 * looks up the keycode that sends F8 and grabs it once for each Caps Lock and Num Lock
 * combination. If any grab fails, the ones already taken are released and the reason is kept in
 * m_problem. Only once all grabs succeed is the object installed as a native event filter, and
 * release() undoes both, so a nonzero m_keycode means grabbed and filtering.
 */
#include "exam/GlobalKey.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>

namespace exam {
namespace {

constexpr xcb_keysym_t F8Keysym = 0xFFC5; // XK_F8

// Caps Lock and Num Lock change the modifier state a key arrives with: the
// key is taken under each of their combinations.
constexpr quint16 LockCombinations[] = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2, XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};

// Null when there is no GUI application or Qt is not running on X11; the constructor reports that
// as a desktop without global keys.
xcb_connection_t *x11Connection()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t rootWindow(xcb_connection_t *connection)
{
    // The first screen's root window: a grab there catches the key whichever window on that screen
    // has focus.
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// The key that sends keysym on this keyboard; 0 when none does.
quint8 keycodeOf(xcb_connection_t *connection, xcb_keysym_t keysym)
{
    const xcb_setup_t *setup = xcb_get_setup(connection);
    const quint8 first = setup->min_keycode;
    const int count = setup->max_keycode - first + 1;
    // One request covers every keycode from min to max; the reply holds keysyms_per_keycode
    // entries per key, row after row, so with min 8 and 7 per key, keycode 9 owns entries 7 to 13.
    xcb_get_keyboard_mapping_reply_t *mapping = xcb_get_keyboard_mapping_reply(
        connection, xcb_get_keyboard_mapping(connection, first, quint8(count)), nullptr);
    if (!mapping)
        return 0;
    const xcb_keysym_t *keysyms = xcb_get_keyboard_mapping_keysyms(mapping);
    const int perKey = mapping->keysyms_per_keycode;
    quint8 keycode = 0;
    // The outer loop stops at the first match, so when several keys send F8 the lowest keycode is
    // taken.
    for (int key = 0; key < count && !keycode; ++key) {
        for (int level = 0; level < perKey; ++level) {
            if (keysyms[key * perKey + level] == keysym) {
                keycode = quint8(first + key);
                break;
            }
        }
    }
    // xcb replies are allocated with malloc and belong to the caller.
    std::free(mapping);
    return keycode;
}

} // namespace

GlobalKey::GlobalKey(QObject *parent)
    : QObject(parent)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection) {
        m_problem = QStringLiteral("全局热键只在 X11 桌面可用：F8 仅在工具箱窗口有焦点时识别");
        return;
    }
    const quint8 keycode = keycodeOf(connection, F8Keysym);
    if (!keycode) {
        m_problem = QStringLiteral("键盘上没有 F8 键：全局热键不可用");
        return;
    }
    const xcb_window_t root = rootWindow(connection);
    for (const quint16 locks : LockCombinations) {
        // The checked request lets each grab's error be read before the next one; a grab fails
        // when another client already holds that key with those modifiers.
        const xcb_void_cookie_t cookie
            = xcb_grab_key_checked(connection, 1, root, locks, keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        if (xcb_generic_error_t *error = xcb_request_check(connection, cookie)) {
            std::free(error);
            // Set only so that release() ungrabs the combinations taken so far; release() then
            // sets it back to 0, so isActive() reports false.
            m_keycode = keycode;
            release();
            m_problem = QStringLiteral("F8 已被其他程序占用：全局热键不可用，F8 仅在工具箱窗口有焦点时识别");
            return;
        }
    }
    m_keycode = keycode;
    // Installed only after every grab succeeded; release() removes it again.
    QCoreApplication::instance()->installNativeEventFilter(this);
}

GlobalKey::~GlobalKey()
{
    release();
}

void GlobalKey::release()
{
    // Nothing grabbed, or already released: this keeps the destructor from ungrabbing a second
    // time.
    if (!m_keycode)
        return;
    QCoreApplication::instance()->removeNativeEventFilter(this);
    if (xcb_connection_t *connection = x11Connection()) {
        for (const quint16 locks : LockCombinations)
            xcb_ungrab_key(connection, m_keycode, rootWindow(connection), locks);
        // Ungrab requests are only queued until flushed; the destructor may be the last use of
        // this connection.
        xcb_flush(connection);
    }
    m_keycode = 0;
}

bool GlobalKey::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    // Qt on X11 hands native events over under this name; anything else passes through.
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The top bit marks an event sent by another client; masking it lets such presses count too.
    if ((event->response_type & 0x7F) != XCB_KEY_PRESS)
        return false;
    const auto *key = static_cast<const xcb_key_press_event_t *>(message);
    // Only the grabbed key reported on the root window itself is taken; an F8 reported to one of
    // the program's own windows goes on to Qt as usual.
    if (key->detail != m_keycode || key->event != key->root)
        return false;
    emit pressed();
    // Returning true keeps Qt from handling the press as well.
    return true;
}

} // namespace exam
