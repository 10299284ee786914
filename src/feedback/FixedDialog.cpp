/*
 * Builds the fixed information windows through the shared window setup and makes the Song typeface
 * for their text, with its fallback families tried in the listed order.
 */
#include "feedback/FixedDialog.h"

#include "ui/WindowFrame.h"

namespace feedback {

FixedDialog::FixedDialog(const QString &name, const QString &caption, QSize client, QWidget *parent)
    : QDialog(parent)
{
    ui::setUpWindow(this, name, caption, client.width(), client.height(), ui::MinimiseButton::Hidden);
}

QFont songTypeface(qreal points)
{
    QFont font;
    font.setFamilies({ QStringLiteral("SimSun"), QStringLiteral("宋体"), QStringLiteral("WenQuanYi Micro Hei"),
        QStringLiteral("Noto Sans CJK SC") });
    font.setPointSizeF(points);
    return font;
}

} // namespace feedback
