#include "TestSupport.h"

#include "feedback/ChangeLog.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

class TestChangeLog : public QObject {
    Q_OBJECT

private slots:
    void readsLinesWithCrLf_data();
    void readsLinesWithCrLf();
    void missingFileGivesEmptyText();
    void countsInvalidSequences_data();
    void countsInvalidSequences();
    void decodesWithFewerInvalidSequences_data();
    void decodesWithFewerInvalidSequences();
    void cutsLongLinesAndLongLogs_data();
    void cutsLongLinesAndLongLogs();
    void readsAtMostFourMebibytes_data();
    void gbkWithoutQtCodec_data();
    void gbkWithoutQtCodec();
    void readsAtMostFourMebibytes();
    void readsOnlyRegularFiles_data();
    void readsOnlyRegularFiles();
    void namedPipeIsNotWaitedFor();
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

void TestChangeLog::gbkWithoutQtCodec_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    QTest::newRow("lines with CR LF") << gbk("b5dad2bbd0d00d0a b5dab6fed0d00d0a") << QStringLiteral("第一行\r\n第二行\r\n");
    QTest::newRow("mixed with ASCII") << "1.0.0 " + gbk("d0dec1cb") << QStringLiteral("1.0.0 修了");
    QTest::newRow("trail byte below 0x80") << gbk("8140") << QStringLiteral("丂");
    QTest::newRow("euro sign of the Windows code page") << gbk("80") << QStringLiteral("€");
    QTest::newRow("empty") << QByteArray() << QString();
}

void TestChangeLog::gbkWithoutQtCodec()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);

    // The converter a Qt without ICU falls back to reads GBK the same way.
    QCOMPARE(feedback::gbkThroughIconv(bytes), text);
}

void TestChangeLog::missingFileGivesEmptyText()
{
    QTemporaryDir dir;
    QCOMPARE(feedback::readChangeLog(dir.filePath(QStringLiteral("更新日志.ini"))), QString());
    QCOMPARE(feedback::readChangeLog(dir.path()), QString()); // a folder is no file
}

void TestChangeLog::countsInvalidSequences_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("utf8");
    QTest::addColumn<int>("gbk");

    // The UTF-8 reading shows one U+FFFD per byte of a bad or cut sequence.
    QTest::newRow("empty") << QByteArray() << 0 << 0;
    QTest::newRow("ASCII") << QByteArray("1.0.0 fixed\r\n") << 0 << 0;
    QTest::newRow("UTF-8 第一行") << QByteArray("\xe7\xac\xac\xe4\xb8\x80\xe8\xa1\x8c") << 0 << 1;
    // GBK pairs: (e7 ac)(ac e4)(b8 80)(e8 a1), then 8c with no byte after it
    // GBK: (ef bf), then bd with no byte after it
    QTest::newRow("U+FFFD written in the file") << QByteArray("a\xef\xbf\xbd") << 0 << 1;
    QTest::newRow("one stray byte") << QByteArray("a\xff") + 'b' << 1 << 1;
    // GBK: (ef bf), then bd before ff (no trail byte), then ff
    QTest::newRow("stray byte beside U+FFFD") << QByteArray("\xef\xbf\xbd\xff") << 1 << 2;
    QTest::newRow("cut at the end") << QByteArray("a\xe4\xb8") << 2 << 0;
    QTest::newRow("overlong NUL") << QByteArray("\xc0\x80") << 2 << 0;
    QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80") << 3 << 0;
    // GBK 第一行 b5da d2bb d0d0: UTF-8 reads b5 bad, da then d2 bad, (d2 bb) good, d0 bad, d0 cut
    QTest::newRow("GBK 第一行") << QByteArray("\xb5\xda\xd2\xbb\xd0\xd0") << 4 << 0;
    QTest::newRow("GBK euro sign") << QByteArray("\x80") << 1 << 0;
    QTest::newRow("GBK lead before a line break") << QByteArray("\x81\n") << 1 << 1;
    QTest::newRow("GBK lead before DEL") << QByteArray("\x81\x7f") << 1 << 1;
    // UTF-8: 81 bad, @, fe bad, fe bad
    QTest::newRow("GBK lowest and highest trail") << QByteArray("\x81\x40\xfe\xfe") << 3 << 0;
}

void TestChangeLog::countsInvalidSequences()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, utf8);
    QFETCH(int, gbk);
    QCOMPARE(feedback::utf8InvalidSequences(bytes), qsizetype(utf8));
    QCOMPARE(feedback::gbkInvalidSequences(bytes), qsizetype(gbk));
}

void TestChangeLog::decodesWithFewerInvalidSequences_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("gbk");

    const QByteArray first = gbk("b5dad2bbd0d0"); // 第一行
    QTest::newRow("valid UTF-8") << QStringLiteral("第一行\n第二行\n").toUtf8() << QStringLiteral("第一行\n第二行\n")
                                 << false;
    QTest::newRow("GBK") << first + "\n" << QStringLiteral("第一行\n") << true;
    // UTF-8 with one bad byte: 1 bad byte as UTF-8; as GBK (e7 ac)(ac e4)(b8 80)(e8 a1), 8c before
    // a line break, the ff, then (e7 ac)(ac e4)(ba 8c)(e8 a1), 8c before a line break: 3
    QTest::newRow("UTF-8 with one bad byte")
        << QByteArray("\xe7\xac\xac\xe4\xb8\x80\xe8\xa1\x8c\n\xff\xe7\xac\xac\xe4\xba\x8c\xe8\xa1\x8c\n")
        << QStringLiteral("第一行\n\uFFFD第二行\n") << false;
    // a tie (1 each) is UTF-8
    QTest::newRow("tie") << QByteArray("a\xff") + 'b' << QStringLiteral("a\uFFFDb") << false;
    // the byte-order mark says UTF-8 whatever follows: without it GBK would win, reading
    // (ef bb)(bf e4)(bf ae)(c0 80) with no bad byte against 2 (c0, 80) as UTF-8
    QTest::newRow("byte-order mark and bad bytes")
        << QByteArray("\xef\xbb\xbf\xe4\xbf\xae\xc0\x80") << QStringLiteral("修\uFFFD\uFFFD") << false;
    // GBK with a bad byte still has fewer (81 before the line break: 1) than its UTF-8
    // reading (b5, da, d0 bad, then d0 81 reads as Ё: 3)
    QTest::newRow("GBK with a bad lead byte") << first + "\x81\n" << QStringLiteral("第一行\uFFFD\n") << true;
    // a character cut off at the end of a UTF-8 file is shown as bad, not dropped: 2 bad
    // bytes as UTF-8; as GBK each 修 (e4 bf ae) leaves ae before a line break: 3
    QTest::newRow("UTF-8 cut at the end") << QByteArray("\xe4\xbf\xae\n\xe4\xbf\xae\n\xe4\xbf\xae\nab\xe4\xb8")
                                          << QStringLiteral("修\n修\n修\nab\uFFFD\uFFFD") << false;
}

void TestChangeLog::decodesWithFewerInvalidSequences()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(bool, gbk);
    QVERIFY2(QStringDecoder("GBK").isValid(), "needs Qt's GBK decoder (Qt built with ICU)");

    const feedback::DecodedText decoded = feedback::decodeChineseText(bytes);
    QCOMPARE(decoded.text, text);
    QCOMPARE(decoded.encoding, gbk ? feedback::TextEncoding::Gbk : feedback::TextEncoding::Utf8);
}

void TestChangeLog::cutsLongLinesAndLongLogs_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fileGoesOn");
    QTest::addColumn<QString>("shown");

    const QString note = QString::fromUtf16(feedback::ChangeLogCutNote) + QStringLiteral("\r\n");
    const QString x4000(4000, u'x');
    const QString emoji = QStringLiteral("\U0001F600"); // two UTF-16 units

    // lines: at most 4,000 characters, then "…"
    QTest::newRow("line of 4000") << x4000 + "\n" << false << x4000 + "\r\n";
    QTest::newRow("line of 4001") << x4000 + "y\n" << false << x4000 + "…\r\n";
    QTest::newRow("line of 1,048,576") << QString(1024 * 1024, u'x') + "\nend\n" << false << x4000 + "…\r\nend\r\n";
    QTest::newRow("pair ending at 4000") << QString(3998, u'x') + emoji + "\n"
                                         << false << QString(3998, u'x') + emoji + "\r\n";
    QTest::newRow("pair across 4000") << QString(3999, u'x') + emoji + "\n" << false << QString(3999, u'x') + "…\r\n";

    // the log: at most 50,000 lines
    QTest::newRow("50000 lines") << QStringLiteral("a\n").repeated(50000) << false
                                 << QStringLiteral("a\r\n").repeated(50000);
    QTest::newRow("50001 lines") << QStringLiteral("a\n").repeated(50000) + "b\n"
                                 << false << QStringLiteral("a\r\n").repeated(50000) + note;

    // the first part of a longer file: its whole lines, then the note
    QTest::newRow("part ending inside a line") << "a\nb\npart" << true << "a\r\nb\r\n" + note;
    QTest::newRow("part ending with a line") << "a\nb\n" << true << "a\r\nb\r\n" + note;
    QTest::newRow("part of one line") << "abc" << true << "abc\r\n" + note;
}

void TestChangeLog::cutsLongLinesAndLongLogs()
{
    QFETCH(QString, text);
    QFETCH(bool, fileGoesOn);
    QFETCH(QString, shown);
    QCOMPARE(feedback::changeLogText(text.toUtf8(), fileGoesOn), shown);
}

void TestChangeLog::readsAtMostFourMebibytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");

    const QString note = QString::fromUtf16(feedback::ChangeLogCutNote) + QStringLiteral("\r\n");
    // 4096 lines of 1,024 bytes (1,023 letters and LF) are 4 MiB
    const QByteArray line1024 = QByteArray(1023, 'a') + '\n';
    const QString shown1024 = QString(1023, u'a') + QStringLiteral("\r\n");
    QTest::newRow("4 MiB: all of it") << line1024.repeated(4096) << shown1024.repeated(4096);
    QTest::newRow("one byte more: the 4 MiB and the note")
        << line1024.repeated(4096) + "b" << shown1024.repeated(4096) + note;
    // 4200 lines of 1,000 bytes: the first 4,194,304 bytes hold 4194 whole lines
    const QByteArray line1000 = QByteArray(999, 'a') + '\n';
    const QString shown1000 = QString(999, u'a') + QStringLiteral("\r\n");
    QTest::newRow("4 MiB ending inside a line") << line1000.repeated(4200) << shown1000.repeated(4194) + note;
    // UTF-8 Chinese on one endless line: the character cut at 4 MiB is dropped, so the
    // part stays valid UTF-8 (修 = e4 bf ae; 4 MiB is 1,398,101 of them and one byte)
    QTest::newRow("one endless UTF-8 line")
        << QByteArray("\xe4\xbf\xae").repeated(1398102) << QString(4000, u'修') + QStringLiteral("…\r\n") + note;
}

void TestChangeLog::readsAtMostFourMebibytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("更新日志.ini"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();

    QCOMPARE(feedback::readChangeLog(path), shown);
}

void TestChangeLog::readsOnlyRegularFiles_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("shown");

    // a link counts as what it points to
    QTest::newRow("link to a change log") << "log" << QStringLiteral("1.0.0\r\n");
    QTest::newRow("link to /dev/zero") << "/dev/zero" << QString();
    QTest::newRow("link to /dev/urandom") << "/dev/urandom" << QString();
    QTest::newRow("link to /dev/null") << "/dev/null" << QString();
    QTest::newRow("link to a folder") << "." << QString();
    QTest::newRow("link to nothing") << "missing" << QString();
}

void TestChangeLog::readsOnlyRegularFiles()
{
    QFETCH(QString, target);
    QFETCH(QString, shown);
    if (target.startsWith(u'/'))
        QVERIFY2(QFileInfo::exists(target), qPrintable(target + QStringLiteral(" is needed")));

    QTemporaryDir dir;
    QFile log(dir.filePath(QStringLiteral("log")));
    QVERIFY(log.open(QIODevice::WriteOnly));
    log.write("1.0.0\n");
    log.close();
    const QString path = dir.filePath(QStringLiteral("更新日志.ini"));
    QVERIFY(QFile::link(target, path));

    QCOMPARE(feedback::readChangeLog(path), shown);
}

void TestChangeLog::namedPipeIsNotWaitedFor()
{
    QTemporaryDir dir;
    testsupport::PipeWithoutWriter pipe(dir.filePath(QStringLiteral("更新日志.ini")));
    QVERIFY2(pipe.isMade(), "needs mkfifo in the temporary folder");

    const QString shown = feedback::readChangeLog(dir.filePath(QStringLiteral("更新日志.ini")));
    QVERIFY2(!pipe.releasedAReader(), "the reading waited for a writer");
    QCOMPARE(shown, QString());
}

QTEST_GUILESS_MAIN(TestChangeLog)
#include "TestChangeLog.moc"
