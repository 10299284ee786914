/*
 * Installs keyboard helpers on windows: a filter on a frame turns Enter into a click, an
 * application-wide filter lets a chosen shortcut win over text fields, an Esc shortcut closes the
 * window, and tab order follows a list. Each helper is parented to its widget, so it is deleted
 * along with it.
 */
#include "ui/Keyboard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QShortcut>

namespace ui {
namespace {

class EnterRuns : public QObject
{
public:
    EnterRuns(QWidget *frame, QAbstractButton *compute)
        : QObject(frame)
        , m_frame(frame)
        , m_compute(compute)
    {
    }

protected:
    // Enter reaches the frame when the field under it passes it on (a line
    // edit or a combo box does; a dialog's default button never sees it).
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_frame || event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // Only plain Enter or Return counts, keypad Enter included; Ctrl+Enter and the like go on
        // unhandled.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        // A focused push button inside the frame wins over compute; when compute is disabled Enter
        // clicks nothing but is still consumed.
        auto *button = qobject_cast<QPushButton *>(QApplication::focusWidget());
        if (button && m_frame->isAncestorOf(button))
            button->click();
        else if (m_compute->isEnabled())
            m_compute->click();
        return true;
    }

private:
    QWidget *m_frame;
    QAbstractButton *m_compute;
};

// Lets a shortcut of window through the text fields that would take its key.
class ShortcutBeforeFields : public QObject
{
public:
    ShortcutBeforeFields(QWidget *window, const QKeySequence &key)
        : QObject(window)
        , m_window(window)
        , m_key(key)
    {
        // Installed on the whole application because the override event goes to the focused field,
        // not the window; the filter keeps only widgets in window.
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType()
            || static_cast<QWidget *>(watched)->window() != m_window)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // Key and modifiers must match exactly; a multi-key sequence never equals one combination.
        if (QKeySequence(key->keyCombination()) != m_key)
            return false;
        // Not overridden: the shortcut runs.
        event->ignore();
        return true;
    }

private:
    QWidget *m_window;
    QKeySequence m_key;
};

} // namespace

void keepShortcutFromFields(QWidget *window, const QKeySequence &key)
{
    new ShortcutBeforeFields(window, key);
}

void runOnEnter(QWidget *frame, QAbstractButton *compute)
{
    frame->installEventFilter(new EnterRuns(frame, compute));
}

void closeOnEscape(QWidget *window)
{
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, window, &QWidget::close);
}

void setTabOrder(const QList<QWidget *> &controls)
{
    // Links each neighbouring pair in turn; a list of fewer than two controls does nothing.
    for (qsizetype i = 1; i < controls.size(); ++i)
        QWidget::setTabOrder(controls[i - 1], controls[i]);
}

QString replacesMainWindowTip()
{
    return QStringLiteral("打开后主窗口会暂时关闭，关闭此窗口即可返回");
}

} // namespace ui
