#include "ui/FieldRules.h"

#include "calc/AmountColour.h"
#include "calc/AmountReading.h"
#include "ui/Appearance.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace ui {
namespace {

class EntryFilter : public QObject
{
public:
    EntryFilter(calc::EntryRule rule, QObject *parent)
        : QObject(parent)
        , m_rule(rule)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        QString typed;
        if (event->type() == QEvent::KeyPress) {
            typed = static_cast<QKeyEvent *>(event)->text();
        } else if (event->type() == QEvent::InputMethod) {
            typed = static_cast<QInputMethodEvent *>(event)->commitString();
        } else {
            return QObject::eventFilter(watched, event);
        }
        for (const QChar c : typed) {
            if (!calc::acceptsCharacter(m_rule, c.unicode()))
                return true; // discarded
        }
        return QObject::eventFilter(watched, event);
    }

private:
    calc::EntryRule m_rule;
};

} // namespace

void applyEntryRule(QWidget *field, calc::EntryRule rule)
{
    // An editable combo box keeps the focus and hands keys and input-method
    // text to its line edit itself, so both are filtered.
    QList<QWidget *> targets{field};
    auto *edit = qobject_cast<QLineEdit *>(field);
    if (auto *combo = qobject_cast<QComboBox *>(field); combo && combo->lineEdit()) {
        edit = combo->lineEdit();
        targets << edit;
    }
    for (QWidget *target : targets) {
        target->installEventFilter(new EntryFilter(rule, target));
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
