/*
 * Checks calc::meridianCost, which reads the from and to levels as text and, bounded by the
 * maximum character level, returns a message plus optional experience and money sums. Entries from
 * the from-level up to to - 1 are added, and the meridian tables start at 0. The rows cover valid
 * ranges, empty ranges, bound failures, non-numeric text and ranges that run past the tables.
 */
#include "OptionalValue.h"

#include "calc/MeridianCost.h"

#include <QTest>

class TestMeridianCost : public QObject
{
    Q_OBJECT

private slots:
    void meridianCost_data();
    void meridianCost();
};

void TestMeridianCost::meridianCost_data()
{
    const QString wrongLevel = QStringLiteral("您输入的等级有误！");
    const QVariant none;
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("maxLevel");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QVariant>("experience");
    QTest::addColumn<QVariant>("money");

    // sums of the entries from .. to - 1
    QTest::newRow("0 to 1") << "0" << "1" << 70 << "" << QVariant(17.0) << QVariant(6.0);
    // Same as meridianExperienceSum and meridianMoneySum over 0 to 9: 1641 and 565.
    QTest::newRow("0 to 10") << "0" << "10" << 70 << "" << QVariant(1641.0) << QVariant(565.0);
    QTest::newRow("0 to 69, the whole tables") << "0" << "69" << 70 << "" << QVariant(2972026.0)
                                               << QVariant(1013438.0);
    // maxLevel 69 still allows to 69, which covers exactly the last entry, 68.
    QTest::newRow("last entry") << "68" << "69" << 69 << "" << QVariant(192060.0) << QVariant(65500.0);
    QTest::newRow("uneven money entry 23") << "23" << "24" << 70 << "" << QVariant(4763.0) << QVariant(1648.0);
    // no range: no message, empty results
    QTest::newRow("5 to 5") << "5" << "5" << 70 << "" << none << none;
    QTest::newRow("7 to 3") << "7" << "3" << 70 << "" << none << none;
    // bounds from the maximum character level
    QTest::newRow("to 0") << "0" << "0" << 70 << wrongLevel << none << none;
    QTest::newRow("to above the maximum") << "0" << "71" << 70 << wrongLevel << none << none;
    QTest::newRow("from above maximum - 1") << "70" << "70" << 70 << wrongLevel << none << none;
    QTest::newRow("from below 0") << "-1" << "3" << 70 << wrongLevel << none << none;
    // texts that are not whole numbers (pasted, or emptied)
    QTest::newRow("from empty") << "" << "5" << 70 << wrongLevel << none << none;
    QTest::newRow("from with letters") << "3abc" << "5" << 70 << wrongLevel << none << none;
    // A fraction in either field is rejected as not a whole number.
    QTest::newRow("to with a fraction") << "0" << "5.5" << 70 << wrongLevel << none << none;
    // the tables end with the entry of acupoint level 68
    QTest::newRow("range needs entry 69") << "0" << "70" << 70 << wrongLevel << none << none;
    QTest::newRow("range far above the tables") << "75" << "90" << 100 << wrongLevel << none << none;
}

void TestMeridianCost::meridianCost()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, maxLevel);
    QFETCH(QString, message);
    QFETCH(QVariant, experience);
    QFETCH(QVariant, money);

    const auto cost = calc::meridianCost(from, to, maxLevel);
    QCOMPARE(cost.message, message);
    QCOMPARE(optionalValue(cost.experience), experience);
    // Both sums must be absent or present together.
    QCOMPARE(optionalValue(cost.money), money);
}

QTEST_GUILESS_MAIN(TestMeridianCost)
#include "TestMeridianCost.moc"
