#include "ui/FieldRules.h"

#include "calc/AmountColour.h"
#include "calc/AmountReading.h"
#include "ui/Appearance.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>

namespace ui {
namespace {

std::u16string_view utf16(const QString &text)
{
    return {reinterpret_cast<const char16_t *>(text.utf16()), size_t(text.size())};
}

// The 粘贴 item of a standard right-click menu: a text area's carries a
// name, a line edit's only its caption.
bool isPasteItem(const QAction *action)
{
    if (action->objectName() == QLatin1String("edit-paste"))
        return true;
    const QString caption = action->text().section(u'\t', 0, 0);
    return !caption.isEmpty() && caption == QCoreApplication::translate("QLineEdit", "&Paste");
}

// Shows the field's standard right-click menu with 粘贴 disabled.
void showMenuWithoutPaste(QObject *watched, QContextMenuEvent *event)
{
    QMenu *menu = nullptr;
    auto *edit = qobject_cast<QLineEdit *>(watched);
    if (auto *combo = qobject_cast<QComboBox *>(watched))
        edit = combo->lineEdit();
    // A text area's menu asked with the mouse comes through its viewport.
    auto *area = qobject_cast<QPlainTextEdit *>(watched);
    if (!area && !edit)
        area = qobject_cast<QPlainTextEdit *>(watched->parent());
    if (edit)
        menu = edit->createStandardContextMenu();
    else if (area)
        menu = area->createStandardContextMenu(event->pos());
    if (!menu)
        return;
    for (QAction *action : menu->actions()) {
        if (isPasteItem(action))
            action->setEnabled(false);
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

class EntryFilter : public QObject
{
public:
    EntryFilter(calc::EntryRule rule, calc::FieldLines lines, QObject *parent)
        : QObject(parent)
        , m_rule(rule)
        , m_lines(lines)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress: {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (m_rule == calc::EntryRule::NoTyping && key->matches(QKeySequence::Paste))
                return true; // Ctrl+V, Shift+Insert
            const calc::HeldKeys held{key->modifiers().testFlag(Qt::ControlModifier),
                                      (key->modifiers() & (Qt::AltModifier | Qt::MetaModifier)) != 0};
            return !calc::acceptsKey(m_rule, utf16(key->text()), held, m_lines);
        }
        case QEvent::InputMethod: {
            // A commit is typed text whatever its characters.
            const QString typed = static_cast<QInputMethodEvent *>(event)->commitString();
            for (const QChar c : typed) {
                if (!calc::acceptsCharacter(m_rule, c.unicode()))
                    return true;
            }
            return false;
        }
        default:
            break;
        }
        if (m_rule != calc::EntryRule::NoTyping)
            return false; // a digits-only field checks pasted text with its validator
        switch (event->type()) {
        case QEvent::ContextMenu:
            showMenuWithoutPaste(watched, static_cast<QContextMenuEvent *>(event));
            return true;
        case QEvent::MouseButtonRelease:
            // The middle button pastes the X selection.
            return static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton;
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            event->ignore();
            return true;
        default:
            return false;
        }
    }

private:
    calc::EntryRule m_rule;
    calc::FieldLines m_lines;
};

// A right-click on a shown figure with nothing selected takes the whole of it.
class SelectAllOnRightClick : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ContextMenu) {
            if (auto *edit = qobject_cast<QLineEdit *>(watched); edit && !edit->hasSelectedText())
                edit->selectAll();
            if (auto *label = qobject_cast<QLabel *>(watched); label && !label->hasSelectedText())
                label->setSelection(0, int(label->text().size()));
        }
        return false;
    }
};

// Qt 6.4 gives a label a right-click menu only over a link: this one offers
// what a read-only text field offers, in Qt's own words.
void showLabelMenu(QLabel *label, const QPoint &pos)
{
    auto *menu = new QMenu(label);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction *copy = menu->addAction(QCoreApplication::translate("QWidgetTextControl", "&Copy") + u'\t'
                                    + QKeySequence(QKeySequence::Copy).toString(QKeySequence::NativeText));
    copy->setEnabled(label->hasSelectedText());
    QObject::connect(copy, &QAction::triggered, label,
                     [label] { QGuiApplication::clipboard()->setText(label->selectedText()); });
    menu->addSeparator();
    QAction *selectAll = menu->addAction(QCoreApplication::translate("QWidgetTextControl", "Select All") + u'\t'
                                         + QKeySequence(QKeySequence::SelectAll).toString(QKeySequence::NativeText));
    selectAll->setEnabled(!label->text().isEmpty());
    QObject::connect(selectAll, &QAction::triggered, label,
                     [label] { label->setSelection(0, int(label->text().size())); });
    menu->popup(label->mapToGlobal(pos));
}

} // namespace

void setUpResultFields(const QList<QLineEdit *> &fields)
{
    for (QLineEdit *field : fields) {
        field->setFocusPolicy(Qt::ClickFocus);
        field->installEventFilter(new SelectAllOnRightClick(field));
    }
}

void makeSelectable(QLabel *label, bool reachable)
{
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setFocusPolicy(reachable ? Qt::StrongFocus : Qt::ClickFocus);
    label->installEventFilter(new SelectAllOnRightClick(label));
    label->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(label, &QLabel::customContextMenuRequested, label,
                     [label](const QPoint &pos) { showLabelMenu(label, pos); });
}

void applyEntryRule(QWidget *field, calc::EntryRule rule)
{
    // An editable combo box keeps the focus and hands keys and input-method
    // text to its line edit itself, so both are filtered. A text area gets
    // the mouse, the right-click menu and drops through its viewport.
    QList<QWidget *> targets{field};
    auto *edit = qobject_cast<QLineEdit *>(field);
    if (auto *combo = qobject_cast<QComboBox *>(field); combo && combo->lineEdit()) {
        edit = combo->lineEdit();
        targets << edit;
    }
    auto lines = calc::FieldLines::One;
    if (auto *area = qobject_cast<QPlainTextEdit *>(field)) {
        lines = calc::FieldLines::Many;
        targets << area->viewport();
        // A field nobody types into takes no tab character either.
        if (rule == calc::EntryRule::NoTyping)
            area->setTabChangesFocus(true);
    }
    for (QWidget *target : targets) {
        target->installEventFilter(new EntryFilter(rule, lines, target));
        // Input-method text arrives as one commit; filter it like keys.
        target->setAttribute(Qt::WA_InputMethodEnabled, rule != calc::EntryRule::NoTyping);
    }
    // Pasted or dropped text must be digits only as well, or it is refused
    // whole; the program's own writes are never checked.
    if (edit && rule == calc::EntryRule::DigitsOnly) {
        static const QRegularExpression digits(QStringLiteral("[0-9]*"));
        edit->setValidator(new QRegularExpressionValidator(digits, edit));
    }
}

void recolour(QLineEdit *field)
{
    QPalette pal = field->palette();
    const auto rgb = calc::amountRgb(calc::amountBand(field->text()));
    pal.setColor(QPalette::Text, rgb ? readableText(QColor::fromRgb(*rgb), pal.color(QPalette::Base))
                                     : QApplication::palette(field).color(QPalette::Text));
    field->setPalette(pal);
    field->setToolTip(calc::amountTip(field->text(), true));
}

void applyAmountColour(QLineEdit *field)
{
    QObject::connect(field, &QLineEdit::textChanged, field, [field] { recolour(field); });
    QObject::connect(Appearance::instance(), &Appearance::highContrastChanged, field, [field] { recolour(field); });
}

void applyAmountColour(const QList<QLineEdit *> &fields)
{
    for (QLineEdit *field : fields) {
        QObject::connect(field, &QLineEdit::textChanged, field, [fields] {
            for (QLineEdit *f : fields)
                recolour(f);
        });
        QObject::connect(Appearance::instance(), &Appearance::highContrastChanged, field,
                         [field] { recolour(field); });
    }
}

void applyAmountReading(QLineEdit *field, double unit)
{
    QObject::connect(field, &QLineEdit::textChanged, field,
                     [field, unit](const QString &text) { field->setToolTip(calc::amountTip(text, false, unit)); });
}

} // namespace ui
