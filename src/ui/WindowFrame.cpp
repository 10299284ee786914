#include "ui/WindowFrame.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

namespace ui {
namespace {

class CentreOnShow : public QObject
{
public:
    explicit CentreOnShow(QWidget *window)
        : QObject(window)
        , m_window(window)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Show) {
            if (const QScreen *s = m_window->screen()) {
                QRect frame = m_window->frameGeometry();
                frame.moveCenter(s->availableGeometry().center());
                m_window->move(frame.topLeft());
            }
            m_window->removeEventFilter(this);
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *m_window;
};

} // namespace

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
    centreOnFirstShow(window);
}

void centreOnFirstShow(QWidget *window)
{
    window->installEventFilter(new CentreOnShow(window));
}

} // namespace ui
