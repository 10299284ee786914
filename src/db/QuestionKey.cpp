/*
 * Turns a question into its duplicate key: NFKC form, case-folded, with every space and
 * punctuation character removed.
 */
#include "db/QuestionKey.h"

namespace db {

QString questionKey(const QString &question)
{
    const QString folded = question.normalized(QString::NormalizationForm_KC).toCaseFolded();
    QString key;
    key.reserve(folded.size());
    for (const QChar c : folded) {
        if (!c.isSpace() && !c.isPunct())
            key += c;
    }
    return key;
}

} // namespace db
