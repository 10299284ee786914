#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The attribute ranges that forging gives to each kind of equipment, by
// equipment level. Columns run through the kinds in order, each kind over
// its attributes; rows are the equipment levels.
class ForgingTable
{
public:
    struct Kind
    {
        QString name;
        QStringList attributes;
    };

    static const QList<Kind> &kinds();
    static const QList<int> &levels();
    static int columnCount();

    // The lower bound of the range in row (level index) and column.
    static int lower(int row, int column);
    // Forging never gives more than 1.3 times the lower bound, fraction cut off.
    static int upper(int lower);
    // A cell as shown: "lower~upper".
    static QString range(int row, int column);
};
