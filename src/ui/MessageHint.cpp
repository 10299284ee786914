#include "ui/MessageHint.h"

#include <QMessageBox>
#include <QWidget>

namespace ui {
namespace {
HintHandler &handler()
{
    static HintHandler h;
    return h;
}
} // namespace

void showHint(QWidget *parent, const QString &text)
{
    if (handler()) {
        handler()(parent, text);
        return;
    }
    QMessageBox box(QMessageBox::Information, QStringLiteral("提示"), text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("HintBox"));
    // Messages quote settings and typed text; a "<" in them is shown, not read as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
    // The keyboard goes back to the window the message was about.
    if (parent)
        parent->window()->activateWindow();
}

void setHintHandler(HintHandler h) { handler() = std::move(h); }

} // namespace ui
