#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QString>

namespace exam {

// F8 anywhere on an X11 desktop, also while the game has the keyboard: the
// key is taken from the X server for as long as this object lives. Other
// desktops (Wayland) do not let a program take a key for itself.
class GlobalKey : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    explicit GlobalKey(QObject *parent = nullptr);
    ~GlobalKey() override;

    // Whether F8 is taken; otherwise why not, for the player.
    bool isActive() const { return m_keycode != 0; }
    const QString &problem() const { return m_problem; }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

signals:
    void pressed();

private:
    void release();

    quint8 m_keycode = 0;
    QString m_problem;
};

} // namespace exam
