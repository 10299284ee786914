/*
 * Builds the fixed-size 关于 dialog from labels at set positions, with the author's name and contact
 * points read from the settings once, in the constructor. The two contact lines are drawn as links
 * and watched through eventFilter, which opens the chat or mail address through
 * ui::openSettingAddress when one of them is clicked.
 */
#include "feedback/AboutWindow.h"

#include "ui/ExternalOpen.h"
#include "ui/Layout.h"

#include <QLabel>
#include <QMouseEvent>

#include "Version.h"

using ui::place;

namespace {
// All labels share left edge and size; rows differ only in top, 16 px apart for the text lines and
// 24 px apart for the contact lines.
constexpr int LabelLeft = 8;
constexpr int LabelWidth = 233;
constexpr int LabelHeight = 16;

QLabel *linkLabel(QWidget *parent, const char *name, int top, const QString &text)
{
    auto *label = place<QLabel>(parent, name, LabelLeft, top, LabelWidth, LabelHeight, text);
    // The number and address come from the settings: shown as written, never as markup.
    label->setTextFormat(Qt::PlainText);
    // Underlined blue text and a pointing cursor only make these look like links; clicks reach
    // them through the filter the constructor installs.
    QFont font = feedback::songTypeface(9);
    font.setUnderline(true);
    label->setFont(font);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, QColor(0, 0, 255));
    label->setPalette(pal);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}
} // namespace

AboutWindow::AboutWindow(QWidget *parent)
    : FixedDialog(QStringLiteral("AboutWindow"), QStringLiteral("关于"), QSize(249, 185), parent)
    , m_author(feedback::AuthorContact::fromSettings())
{
    auto label = [this](const char *name, int top, const QString &text) {
        auto *shown = place<QLabel>(this, name, LabelLeft, top, LabelWidth, LabelHeight, text);
        shown->setTextFormat(Qt::PlainText); // the author's name comes from the settings
        return shown;
    };
    label("Label5", 8, QStringLiteral("软件名称：霁月寻踪工具箱"));
    label("Label6", 24, QStringLiteral("系统版本号： ") + QString::fromLatin1(app::VersionText));
    label("Label7", 40, QStringLiteral("软件作者：") + m_author.name);
    label("Label12", 56, QStringLiteral("运行环境：windows XP"));
    label("Label9", 80, QStringLiteral("【联系方式】"));
    m_chatLink = linkLabel(this, "Label10", 104, QStringLiteral("QQ：") + m_author.chatUin);
    m_mailLink = linkLabel(this, "Label11", 128, QStringLiteral("E_Mail：") + m_author.mail);
    m_chatLink->installEventFilter(this);
    m_mailLink->installEventFilter(this);
}

bool AboutWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A label is clicked when the left button is released over it.
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const auto *label = qobject_cast<QLabel *>(watched);
        // The position is checked on release, so pressing on a link and releasing elsewhere opens
        // nothing.
        if (mouse->button() == Qt::LeftButton && label && label->rect().contains(mouse->position().toPoint())) {
            if (label == m_chatLink)
                onChatLinkClicked();
            else if (label == m_mailLink)
                onMailLinkClicked();
        }
    }
    // The base class still sees every event, the clicks handled here included.
    return FixedDialog::eventFilter(watched, event);
}

void AboutWindow::onChatLinkClicked()
{
    // The address passes through the settings check, which names chat/host when its value is
    // unusable.
    ui::openSettingAddress(this, m_author.chatAddress());
}

void AboutWindow::onMailLinkClicked()
{
    ui::openSettingAddress(this, m_author.mailAddress());
}
