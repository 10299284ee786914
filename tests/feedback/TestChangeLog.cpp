#include "feedback/ChangeLog.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestChangeLog : public QObject {
    Q_OBJECT

private slots:
    void readsLinesWithCrLf_data();
    void readsLinesWithCrLf();
    void missingFileGivesEmptyText();
};

static QByteArray gbk(const char *hex)
{
    return QByteArray::fromHex(hex);
}

void TestChangeLog::readsLinesWithCrLf_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    const QByteArray first = gbk("b5dad2bbd0d0"); // 第一行
    const QByteArray second = gbk("b5dab6fed0d0"); // 第二行
    const QByteArray third = gbk("b5dac8fdd0d0"); // 第三行
    const QString three = QStringLiteral("第一行\r\n第二行\r\n第三行\r\n");

    // Files saved in the Chinese ANSI code page.
    QTest::newRow("GBK, CR LF") << first + "\r\n" + second + "\r\n" + third + "\r\n" << three;
    QTest::newRow("GBK, last line without a break") << first + "\r\n" + second + "\r\n" + third << three;
    QTest::newRow("GBK mixed with ASCII") << "1.0.0 " + gbk("d0dec1cb") + "\r\n" << QStringLiteral("1.0.0 修了\r\n");

    // Files saved by today's editors.
    QTest::newRow("UTF-8, CR LF") << QStringLiteral("第一行\r\n第二行\r\n第三行\r\n").toUtf8() << three;
    QTest::newRow("UTF-8 with BOM") << "\xef\xbb\xbf" + QStringLiteral("第一行\n第二行\n第三行\n").toUtf8() << three;
    QTest::newRow("UTF-8, LF") << QStringLiteral("第一行\n第二行\n第三行").toUtf8() << three;
    QTest::newRow("lone CR ends a line") << QStringLiteral("第一行\r第二行\r第三行\r").toUtf8() << three;

    // Blank lines are lines too.
    QTest::newRow("blank line kept") << QByteArray("a\r\n\r\nb\r\n") << QStringLiteral("a\r\n\r\nb\r\n");
    QTest::newRow("only a line break") << QByteArray("\r\n") << QStringLiteral("\r\n");
    QTest::newRow("empty file") << QByteArray() << QString();
}

void TestChangeLog::readsLinesWithCrLf()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("更新日志.ini"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    QCOMPARE(feedback::readChangeLog(path), text);
}

void TestChangeLog::missingFileGivesEmptyText()
{
    QTemporaryDir dir;
    QCOMPARE(feedback::readChangeLog(dir.filePath(QStringLiteral("更新日志.ini"))), QString());
    QCOMPARE(feedback::readChangeLog(dir.path()), QString()); // a folder is no file
}

QTEST_GUILESS_MAIN(TestChangeLog)
#include "TestChangeLog.moc"
