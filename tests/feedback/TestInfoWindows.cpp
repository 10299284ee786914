/*
 * Checks the about window and the change-log window against a fake installation inside a
 * QTemporaryDir. initTestCase points the program folder and the settings file there once, and init
 * deletes the settings and change-log files before every test, so each case writes only what it
 * needs. The about tests write settings, build an AboutWindow, and check several things: label
 * text and placement, link styling, the URL a click hands to the recorders, and the hint shown
 * when a setting is refused. The change-log tests write raw bytes to the change-log file,
 * construct a ChangeLogWindow and read its Text1 box block by block. The last test starts a full
 * WindowController and checks that each menu item opens a modal child of the main window.
 */
#include "TestSupport.h"

#include "app/MainWindow.h"
#include "app/WindowController.h"
#include "base/Paths.h"
#include "base/Settings.h"
#include "feedback/AboutWindow.h"
#include "feedback/ChangeLog.h"
#include "feedback/ChangeLogWindow.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QUrl>

#include "Version.h"

using testsupport::child;

class TestInfoWindows : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void aboutLabels();
    void aboutLinks_data();
    void aboutLinks();
    void aboutLinkRefusesBadSetting_data();
    void aboutLinkRefusesBadSetting();
    void aboutShowsSettingsAsPlainText();
    void changeLogShowsLines_data();
    void changeLogShowsLines();
    void changeLogMissingFileGivesEmptyBox();
    void changeLogDecodesAndCuts_data();
    void changeLogDecodesAndCuts();
    void changeLogIgnoresPipesAndDevices_data();
    void changeLogIgnoresPipesAndDevices();
    void changeLogIsReadOnEachOpening();
    void changeLogCannotBeTyped();
    void menuOpensModalWindow_data();
    void menuOpensModalWindow();

private:
    void writeChangeLog(const QByteArray &bytes);
    QStringList shownLines(const QPlainTextEdit *box);

    // Holds the fake installation for the whole run. setProgramDir and setSettingsFile point into
    // it, so it must outlive every test; it is removed when the test object goes.
    QTemporaryDir m_dir;
};

// Must run before any test. changeLogFile and settingsFile are read from base, so they only point
// into m_dir once these setters have run.
void TestInfoWindows::initTestCase()
{
    // The program's folder as installed: the change log lies in ../share/jyxz-toolbox.
    base::setProgramDir(m_dir.filePath(QStringLiteral("bin")));
    // Creates the shipped data folder so that writeChangeLog can open a file in it. Without it
    // every change-log test would fail at open.
    QVERIFY(QDir().mkpath(base::shippedDataDir()));
    base::setSettingsFile(m_dir.filePath(QStringLiteral("toolbox.ini")));
}

void TestInfoWindows::init()
{
    // QFile::remove just returns false when the file is absent, so a test that wrote nothing
    // leaves nothing to fail here.
    QFile::remove(base::settingsFile());
    QFile::remove(base::changeLogFile());
}

// Creates or truncates the change-log file and writes the bytes unchanged, so tests control the
// exact encoding and line ends. The file is closed when QFile goes out of scope, before the window
// reads it. A failed QVERIFY returns only from this helper: the failure is recorded, but the
// caller goes on.
void TestInfoWindows::writeChangeLog(const QByteArray &bytes)
{
    QFile file(base::changeLogFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Returns one string per text block, so a document ending in a line break yields a last empty
// string. Three lines that each end in a break give four entries.
QStringList TestInfoWindows::shownLines(const QPlainTextEdit *box)
{
    QStringList lines;
    for (QTextBlock b = box->document()->firstBlock(); b.isValid(); b = b.next())
        lines << b.text();
    return lines;
}

void TestInfoWindows::aboutLabels()
{
    {
        // Written in a nested scope so QSettings is destroyed, and writes its file, before
        // AboutWindow reads the settings.
        QSettings settings(base::settingsFile(), QSettings::IniFormat);
        settings.setValue("author/name", "测试作者");
        settings.setValue("author/mail", "author@mail.test");
        settings.setValue("chat/uin", "20120905");
    }
    AboutWindow w;
    QCOMPARE(w.objectName(), QStringLiteral("AboutWindow"));
    QCOMPARE(w.windowTitle(), QStringLiteral("关于"));
    QCOMPARE(w.size(), QSize(249, 185));
    // Equal minimum and maximum sizes fix the window at 249 × 185. Together with the missing
    // maximise and minimise buttons, the user cannot resize it.
    QCOMPARE(w.minimumSize(), w.maximumSize());
    QVERIFY(!(w.windowFlags() & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint)));

    const QString version
        = QStringLiteral("%1.%2.%3").arg(app::VersionMajor).arg(app::VersionMinor).arg(app::VersionRevision);
    // Expected text and top edge per label, all at x = 8. The author name, mail and account come
    // from the settings written above, and the version comes from Version.h.
    const struct {
        const char *name;
        int top;
        QString text;
    } labels[] = {
        { "Label5", 8, QStringLiteral("软件名称：霁月寻踪工具箱") },
        { "Label6", 24, QStringLiteral("系统版本号： ") + version },
        { "Label7", 40, QStringLiteral("软件作者：测试作者") },
        { "Label12", 56, QStringLiteral("运行环境：windows XP") },
        { "Label9", 80, QStringLiteral("【联系方式】") },
        { "Label10", 104, QStringLiteral("QQ：20120905") },
        { "Label11", 128, QStringLiteral("E_Mail：author@mail.test") },
    };
    for (const auto &l : labels) {
        FIND_CHILD(label, QLabel, &w, QString::fromLatin1(l.name));
        QCOMPARE(label->text(), l.text);
        QCOMPARE(label->pos(), QPoint(8, l.top));
    }
    // The two contact labels are styled as links: pure blue text, underlined, at 9 point.
    for (const char *link : { "Label10", "Label11" }) {
        const auto *label = child<QLabel>(&w, QString::fromLatin1(link));
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QVERIFY(label->font().underline());
        QCOMPARE(label->font().pointSizeF(), 9.0);
    }
}

void TestInfoWindows::aboutLinks_data()
{
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QUrl>("url");

    // Settings that override every part of both links. The first row also checks that uin and site
    // land in the query in this fixed order, after V=1 and before Menu=yes.
    const QStringList own { "chat/host=im.chat.test", "chat/uin=20120905", "chat/site=jyxz",
        "author/mail=me@mail.test" };
    QTest::newRow("chat link, keys in order")
        << own << "Label10" << QUrl("https://im.chat.test/msgrd?V=1&Uin=20120905&Site=jyxz&Menu=yes");
    QTest::newRow("mail link") << own << "Label11" << QUrl("mailto:me@mail.test");
    // With no settings file at all, the chat link is built from the window's own default host,
    // account and site.
    QTest::newRow("chat link, placeholder account")
        << QStringList() << "Label10"
        << QUrl("https://chat.example.com/msgrd?V=1&Uin=100000001&Site=jyxz-toolbox&Menu=yes");
}

void TestInfoWindows::aboutLinks()
{
    QFETCH(QStringList, settings);
    QFETCH(QString, label);
    QFETCH(QUrl, url);

    testsupport::writeSettings(settings);
    AboutWindow w;
    w.show();
    // One recorder with its default scheme and one for mailto: together they must catch exactly
    // the expected URL and nothing more.
    testsupport::UrlRecorder web;
    testsupport::UrlRecorder mail(QStringLiteral("mailto"));
    QTest::mouseClick(child<QLabel>(&w, label), Qt::LeftButton);

    QCOMPARE(web.urls + mail.urls, QList<QUrl> { url });
}

void TestInfoWindows::aboutLinkRefusesBadSetting_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");

    const QString web = QStringLiteral("不是有效的网址：");
    const QString mail = QStringLiteral("不是有效的邮箱地址：");
    // chat/host is a host name: the link is https://<host>/msgrd?…
    QTest::newRow("chat host empty") << "Label10"
                                     << "chat/host"
                                     << "" << web;
    QTest::newRow("chat host with a path") << "Label10"
                                           << "chat/host"
                                           << "evil.test/x" << web;
    QTest::newRow("chat host an option") << "Label10"
                                         << "chat/host"
                                         << "-chat.test" << web;
    QTest::newRow("chat host with a user") << "Label10"
                                           << "chat/host"
                                           << "user@chat.test" << web;
    // author/mail is a mailbox: the link is mailto:<mail>
    QTest::newRow("mail with header fields") << "Label11"
                                             << "author/mail"
                                             << "me@mail.test?cc=x@evil.test" << mail;
    QTest::newRow("mail a script") << "Label11"
                                   << "author/mail"
                                   << "javascript:alert(1)" << mail;
    QTest::newRow("mail an option") << "Label11"
                                    << "author/mail"
                                    << "-x@mail.test" << mail;
    QTest::newRow("mail without domain") << "Label11"
                                         << "author/mail"
                                         << "me@" << mail;
}

// Only the row's key is written, so the other link parts keep their defaults. A click must open no
// URL of any scheme, and must give exactly one hint with the key, the reason and the raw value.
// For the row with chat/host = "-chat.test", the hint reads 设置 chat/host 不是有效的网址：-chat.test.
void TestInfoWindows::aboutLinkRefusesBadSetting()
{
    QFETCH(QString, label);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, message);

    {
        QSettings file(base::settingsFile(), QSettings::IniFormat);
        file.setValue(key, value);
    }
    AboutWindow w;
    w.show();
    testsupport::UrlRecorder opened(testsupport::UrlRecorder::anyScheme());
    testsupport::HintRecorder hints;
    QTest::mouseClick(child<QLabel>(&w, label), Qt::LeftButton);

    QCOMPARE(opened.urls, QList<QUrl>());
    QCOMPARE(hints.messages, QStringList{QStringLiteral("设置 ") + key + u' ' + message + value});
}

// Setting values that look like markup must be shown literally and must never become clickable.
void TestInfoWindows::aboutShowsSettingsAsPlainText()
{
    const QString link = QStringLiteral("<a href=\"https://evil.test/\">click</a>");
    {
        QSettings settings(base::settingsFile(), QSettings::IniFormat);
        settings.setValue("author/name", "<b>青石客</b>");
        settings.setValue("chat/uin", link);
    }
    AboutWindow w;
    w.show();
    // Waiting for the window to be exposed lets the labels get their final size before sizeHint
    // and the click positions below use it.
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    const struct
    {
        const char *name;
        QString text;
    } labels[] = {
        {"Label7", QStringLiteral("软件作者：<b>青石客</b>")},
        {"Label10", QStringLiteral("QQ：") + link},
    };
    for (const auto &l : labels) {
        FIND_CHILD(label, QLabel, &w, QString::fromLatin1(l.name));
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(label->text(), l.text);
        // Every character is laid out, tags included: read as markup, the
        // label would want only the width of "QQ：click".
        QVERIFY2(label->sizeHint().width() >= label->fontMetrics().horizontalAdvance(l.text), l.name);
    }

    // No link anywhere along the number: a click opens the chat page, never
    // the address in the setting.
    auto *chat = child<QLabel>(&w, "Label10");
    QSignalSpy linkClicks(chat, &QLabel::linkActivated);
    testsupport::UrlRecorder opened(testsupport::UrlRecorder::anyScheme());
    // Clicks every third pixel along the label's middle row, so any stretch of link text would be
    // hit. linkActivated must never fire, and anything the click opens must be on the default chat
    // host.
    for (int x = 1; x < chat->width(); x += 3)
        QTest::mouseClick(chat, Qt::LeftButton, {}, QPoint(x, chat->height() / 2));
    QCOMPARE(linkClicks.count(), 0);
    for (const QUrl &url : std::as_const(opened.urls))
        QCOMPARE(url.host(), QStringLiteral("chat.example.com"));
}

void TestInfoWindows::changeLogShowsLines_data()
{
    QTest::addColumn<QByteArray>("bytes");

    // 第一行 第二行 第三行
    QTest::newRow("GBK") << QByteArray::fromHex("b5dad2bbd0d00d0a"
                                                "b5dab6fed0d00d0a"
                                                "b5dac8fdd0d00d0a");
    // The same three lines as UTF-8 with bare LF ends. Both rows must give the same blocks, so the
    // window has to detect the encoding and accept either line end.
    QTest::newRow("UTF-8") << QStringLiteral("第一行\n第二行\n第三行\n").toUtf8();
}

void TestInfoWindows::changeLogShowsLines()
{
    QFETCH(QByteArray, bytes);

    writeChangeLog(bytes);
    ChangeLogWindow w;
    QCOMPARE(w.objectName(), QStringLiteral("ChangeLogWindow"));
    QCOMPARE(w.windowTitle(), QStringLiteral("更新日志"));
    // The box fills the whole 513 × 407 client area, uses 10.5 point text and always shows a
    // vertical scroll bar.
    QCOMPARE(w.size(), QSize(513, 407));
    auto *text1 = child<QPlainTextEdit>(&w, "Text1");
    QCOMPARE(text1->geometry(), QRect(0, 0, 513, 407));
    QCOMPARE(text1->font().pointSizeF(), 10.5);
    QCOMPARE(text1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // Each line ends with a line break, so the cursor can go to an empty fourth line.
    QCOMPARE(shownLines(text1), (QStringList { "第一行", "第二行", "第三行", "" }));
}

void TestInfoWindows::changeLogMissingFileGivesEmptyBox()
{
    // init removed the change-log file, so the window opens with an empty box instead of failing.
    ChangeLogWindow w;
    QCOMPARE(child<QPlainTextEdit>(&w, "Text1")->toPlainText(), QString());
}

void TestInfoWindows::changeLogDecodesAndCuts_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<QString>("lastLine");
    QTest::addColumn<int>("blocks"); // the lines and the empty one after the last break

    // 第一行, a stray byte, 第二行: UTF-8 with one U+FFFD, not GBK throughout
    QTest::newRow("UTF-8 with one bad byte")
        << QByteArray("\xe7\xac\xac\xe4\xb8\x80\xe8\xa1\x8c\n\xff\xe7\xac\xac\xe4\xba\x8c\xe8\xa1\x8c\n")
        << QStringLiteral("第一行") << QStringLiteral("\uFFFD第二行") << 3;
    // one line of 1 MiB: its first 4,000 characters and "…"
    const QString cut = QString(4000, u'x') + u'…';
    // The 1 MiB line has no line break, yet there are 2 blocks: the cut line and the empty block
    // after it. A break is therefore added after the last line even when the file lacks one.
    QTest::newRow("line of 1 MiB") << QByteArray(1024 * 1024, 'x') << cut << cut << 2;
    // 4 MiB of 1,024-byte lines and one byte more: the 4096 lines and the note
    QTest::newRow("more than 4 MiB") << (QByteArray(1023, 'a') + '\n').repeated(4096) + 'b' << QString(1023, u'a')
                                     << QString::fromUtf16(feedback::ChangeLogCutNote) << 4098;
}

void TestInfoWindows::changeLogDecodesAndCuts()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, firstLine);
    QFETCH(QString, lastLine);
    QFETCH(int, blocks);

    writeChangeLog(bytes);
    ChangeLogWindow w;
    // Shown and exposed so the document is laid out in a real window. The last block is always the
    // empty one after the final break, so lastBlock().previous() is the last real line.
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto *text1 = child<QPlainTextEdit>(&w, "Text1");
    // Long lines wrap at the box's width; the text view lays out only what it shows.
    QCOMPARE(text1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(text1->document()->blockCount(), blocks);
    QCOMPARE(text1->document()->firstBlock().text(), firstLine);
    QCOMPARE(text1->document()->lastBlock().previous().text(), lastLine);
}

void TestInfoWindows::changeLogIgnoresPipesAndDevices_data()
{
    QTest::addColumn<QString>("target"); // what the change log links to; empty: a named pipe

    QTest::newRow("named pipe without a writer") << QString();
    QTest::newRow("link to /dev/zero") << "/dev/zero";
    QTest::newRow("link to /dev/urandom") << "/dev/urandom";
}

// An empty target makes a FIFO with no writer at the change-log path; any other target becomes a
// symlink to that device. Opening a FIFO for reading blocks until a writer appears, and these
// devices never reach end of file. The window must return anyway and show an empty box.
// QFile::link fails on an existing path, which init guarantees is gone.
void TestInfoWindows::changeLogIgnoresPipesAndDevices()
{
    QFETCH(QString, target);

    std::unique_ptr<testsupport::PipeWithoutWriter> pipe;
    if (target.isEmpty()) {
        pipe = std::make_unique<testsupport::PipeWithoutWriter>(base::changeLogFile());
        QVERIFY2(pipe->isMade(), "needs mkfifo in the temporary folder");
    } else {
        QVERIFY2(QFileInfo::exists(target), qPrintable(target + QStringLiteral(" is needed")));
        QVERIFY(QFile::link(target, base::changeLogFile()));
    }

    ChangeLogWindow w; // reads the file
    if (pipe)
        QVERIFY2(!pipe->releasedAReader(), "the window waited for a writer");
    QCOMPARE(child<QPlainTextEdit>(&w, "Text1")->toPlainText(), QString());
}

// The first window is destroyed in its scope before the file is rewritten. The second window must
// show the new content, so nothing is cached between openings. CR LF ends give one block per line
// plus the trailing empty one.
void TestInfoWindows::changeLogIsReadOnEachOpening()
{
    writeChangeLog("1.0.0\r\n");
    {
        ChangeLogWindow first;
        QCOMPARE(shownLines(child<QPlainTextEdit>(&first, "Text1")), (QStringList { "1.0.0", "" }));
    }
    writeChangeLog("1.0.1\r\n1.0.0\r\n");
    ChangeLogWindow second;
    QCOMPARE(shownLines(child<QPlainTextEdit>(&second, "Text1")), (QStringList { "1.0.1", "1.0.0", "" }));
}

// Typed letters, Return and Backspace must all leave the text as loaded. The CR LF from the file
// reads back as a single line break.
void TestInfoWindows::changeLogCannotBeTyped()
{
    writeChangeLog("1.0.0\r\n");
    ChangeLogWindow w;
    w.show();
    auto *text1 = child<QPlainTextEdit>(&w, "Text1");
    text1->setFocus();
    QTest::keyClicks(text1, QStringLiteral("abc"));
    QTest::keyClick(text1, Qt::Key_Return);
    QTest::keyClick(text1, Qt::Key_Backspace);
    QCOMPARE(text1->toPlainText(), QStringLiteral("1.0.0\n"));
}

void TestInfoWindows::menuOpensModalWindow_data()
{
    // item is the object name of the menu action; window is the object name expected on the modal
    // window it opens.
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("window");

    QTest::newRow("关于") << "M关于"
                          << "AboutWindow";
    QTest::newRow("发送消息") << "M发送消息"
                              << "SendMessageWindow";
    QTest::newRow("更新信息") << "M更新信息"
                              << "ChangeLogWindow";
}

// trigger() returns only once the modal window has closed, so ModalCapture must record the
// window's name and parent, and whether the parent was shown, while the window is open. Afterwards
// the window pointer it holds must become null, which proves the window was deleted and not merely
// hidden.
void TestInfoWindows::menuOpensModalWindow()
{
    QFETCH(QString, item);
    QFETCH(QString, window);

    testsupport::TempDatabase db;
    db.use();
    WindowController controller;
    QVERIFY(controller.start());
    MainWindow *main = controller.mainWindow();

    testsupport::ModalCapture opened;
    child<QAction>(main, item)->trigger(); // returns when the window is closed

    QVERIFY2(opened.wait(), "no modal window came");
    QCOMPARE(opened.name, window);
    QCOMPARE(opened.parent, main);
    QVERIFY(opened.parentShown);
    QVERIFY(main->isVisible());
    QTRY_VERIFY(opened.window.isNull()); // deleted once closed
}

QTEST_MAIN(TestInfoWindows)
#include "TestInfoWindows.moc"
