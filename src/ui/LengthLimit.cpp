#include "ui/LengthLimit.h"

#include "ui/MessageHint.h"

#include <QLineEdit>
#include <QValidator>

#include <limits>

namespace ui {
namespace {

class LengthValidator : public QValidator
{
public:
    LengthValidator(qsizetype maxCharacters, QObject *parent)
        : QValidator(parent)
        , m_max(maxCharacters)
    {
    }

    State validate(QString &input, int &) const override
    {
        // Characters, not UTF-16 units: 𠀀 is one.
        return input.toUcs4().size() <= m_max ? Acceptable : Invalid;
    }

private:
    qsizetype m_max;
};

} // namespace

void limitLength(QLineEdit *field, qsizetype maxCharacters, const QString &what)
{
    // The field's own cap would cut a long paste to 32,767 units before the
    // check sees it; the check alone decides.
    field->setMaxLength(std::numeric_limits<int>::max());
    field->setValidator(new LengthValidator(maxCharacters, field));
    QObject::connect(field, &QLineEdit::inputRejected, field, [field, maxCharacters, what] {
        showHint(field->window(),
                 QStringLiteral("%1最多 %2 个字，超出了这个长度，这次输入没有填入。").arg(what).arg(maxCharacters));
    });
}

} // namespace ui
