#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <source_location>
#include <thread>

class QColor;
class QComboBox;
class QProcess;
class QWidget;

namespace testsupport {

// ---- Looking up controls -------------------------------------------------
//
// A missing control or result fails the test that looked for it, naming it,
// and never takes the whole test executable down with it.

// What a failed lookup reports: the name, the type and where it was sought.
QByteArray missingChild(const QObject *parent, const QString &name, const char *type);
// Records that failure on the running test, at the caller's line.
void failMissing(const QByteArray &message, const std::source_location &where);
// Keeps a stand-in until the next test function runs.
void keepStandIn(QObject *standIn);

// The object a window pointer of any kind points to.
inline const QObject *objectOf(const QObject *object)
{
    return object;
}
template <class P> const QObject *objectOf(const std::unique_ptr<P> &object)
{
    return object.get();
}

// parent's child named name, of type T, or nullptr.
template <class T, class P> T *findChild(const P &parent, const QString &name)
{
    const QObject *object = objectOf(parent);
    return object ? object->findChild<T *>(name) : nullptr;
}

// parent's child named name, of type T. A missing one fails the running test
// with its name and gives a fresh, unattached T instead, so that a helper
// that goes on using it does nothing harmful while the failed test runs to
// its end. Within a test function, FIND_CHILD stops at once.
template <class T, class P>
T *child(const P &parent, const QString &name, const std::source_location where = std::source_location::current())
{
    if (T *found = findChild<T>(parent, name))
        return found;
    failMissing(missingChild(objectOf(parent), name, T::staticMetaObject.className()), where);
    auto *standIn = new T;
    keepStandIn(standIn);
    return standIn;
}

// Declares var as parent's child named name, of type Type, in a test
// function; a missing one fails the test there, naming it.
#define FIND_CHILD(var, Type, parent, name)                                                                            \
    Type *var = testsupport::findChild<Type>((parent), (name));                                                        \
    QVERIFY2(var, testsupport::missingChild(testsupport::objectOf(parent), (name), #Type).constData())

// The value of a database result. A missing one fails the running test with
// the query's error text and gives an empty value instead.
template <class Result>
auto valueOf(const Result &result, const std::source_location where = std::source_location::current())
{
    using Value = std::remove_cvref_t<decltype(*result.value)>;
    if (result.value)
        return *result.value;
    failMissing((QStringLiteral("no result: ") + result.error).toUtf8(), where);
    return Value{};
}

// The items of a picker, in order.
QStringList items(const QComboBox *picker);
// The numbers from to to, as a picker lists them.
QStringList numbers(int from, int to);

// ---- What a test needs from the machine ----------------------------------

// The CJK font scripts/deps.sh installs (fonts-wqy-microhei); tests that
// click Chinese captions or measure text name it rather than take whatever
// fontconfig falls back to.
QString cjkFace();
// Empty when fontconfig resolves the CJK face and it has every character of
// text; otherwise "缺少中文字体 …" saying what is missing.
QString cjkFaceProblem(const QString &text = QString());

// Stops the test with a clear message when the CJK face is not there.
#define REQUIRE_CJK_FACE(text)                                                                                         \
    do {                                                                                                               \
        const QString cjkProblem = testsupport::cjkFaceProblem(text);                                                  \
        QVERIFY2(cjkProblem.isEmpty(), qPrintable(cjkProblem));                                                        \
    } while (false)

// Runs work in a forked child process as the unprivileged user nobody
// (uid 65534) when the test runs as root, and gives what work returned:
// empty for success, else the problem. Root may read any file, so the paths
// that a file's permissions decide need another user to be seen, and access
// checks (QFileInfo::isReadable) go by the real user, which only a process of
// its own may give up. work must not use QTest's checks.
QString runAsNobody(const std::function<QString()> &work);
// Lets nobody reach folder: it may be read and written, and every folder
// above it may be passed through.
void openPathToNobody(const QString &folder);

// A game database in a temporary folder, made from data/questions.sql and
// data/schema.sql with a settings row; tests add the rows they need with
// exec(). The player's own database goes to a folder beside it.
class TempDatabase
{
public:
    explicit TempDatabase(const QString &dj = QStringLiteral("70"), const QString &jn = QStringLiteral("69"),
                          const QString &shjn = QStringLiteral("100"));
    // A copy of the shipped game database, built from data/.
    static std::unique_ptr<TempDatabase> copyOfGameDatabase();

    const QString &path() const { return m_path; }
    QString playerDataDir() const;
    // The player's database (made by the first add).
    QString playerPath() const;
    // Runs SQL statements (separated by ';') directly on the file.
    void exec(const QString &sql) const;
    // The same on another database file, as another SQLite client would.
    static void execOn(const QString &path, const QString &sql);
    // The first row a query gives on a database file, each field as text;
    // empty when it gives none or fails.
    static QStringList firstRow(const QString &path, const QString &sql);
    // Makes this file the toolbox's game database, and the folder beside it
    // the player's data folder.
    void use() const;

private:
    struct Copy
    {
    };
    explicit TempDatabase(Copy);
    void makePlayerDataDir() const;
    QTemporaryDir m_dir;
    QString m_path;
};

// Makes a file read-only for this test until destroyed. Root ignores
// permission bits, so a test run as root checks file access as an
// unprivileged user meanwhile. isReadOnly() tells whether that worked.
class ReadOnlyFile
{
public:
    explicit ReadOnlyFile(const QString &path);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile &) = delete;
    ReadOnlyFile &operator=(const ReadOnlyFile &) = delete;
    bool isReadOnly() const;

private:
    QString m_path;
    bool m_changedUser = false;
};

// Receives the addresses the toolbox asks the system to open, for a scheme
// (or each of several), while it lives.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    explicit UrlRecorder(const QString &scheme = QStringLiteral("https"));
    explicit UrlRecorder(const QStringList &schemes);
    ~UrlRecorder() override;
    QList<QUrl> urls;

    // The schemes a bad setting could make: web and mail, local files,
    // scripts, remote shells and shares, and none at all (a bare path or an
    // option such as --manual).
    static QStringList anyScheme();
public slots:
    void open(const QUrl &url) { urls << url; }

private:
    QStringList m_schemes;
};

// A named pipe (mkfifo) that nobody writes to. Opening it to read waits
// until a writer comes, for ever; so a watchdog thread opens it for writing
// once after patienceMs when a reader is stuck there, which lets that reader
// go on (it reads nothing) and the test report it instead of hanging.
class PipeWithoutWriter
{
public:
    explicit PipeWithoutWriter(const QString &path, int patienceMs = 10000);
    ~PipeWithoutWriter();
    PipeWithoutWriter(const PipeWithoutWriter &) = delete;
    PipeWithoutWriter &operator=(const PipeWithoutWriter &) = delete;

    bool isMade() const { return m_made; }
    // Whether the watchdog found a reader waiting and released it.
    bool releasedAReader() const;

private:
    QString m_path;
    bool m_made = false;
    bool m_released = false;
    bool m_stop = false;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::thread m_watchdog;
};

// Types text into field as an input method commits Chinese: one character
// per commit, each a change of the field.
void typeText(QWidget *field, const QString &text);
// Commits text into field at once, as an input method commits a phrase.
void commitText(QWidget *field, const QString &text);

// Writes "group/key=value" entries into the toolbox's settings file.
void writeSettings(const QStringList &entries);

// Every question of the game database as "question|answer", by a full scan;
// "(no result: …)" when the scan fails.
QStringList storedQuestions();

// Waits until the question page in window has shown the rows and count of
// the last search (the search runs off the window's thread); false when it
// has not within 20 s or there is no question page.
bool waitForSearch(const QWidget *window);

// Starts the sqlite3 shell (another program) on the database at path, runs
// sql in it and returns once the shell says sql succeeded, so that whatever
// lock sql takes is really held; the shell keeps it until its input is
// closed. False when the shell cannot start or sql fails (see its stderr).
bool holdLock(QProcess &shell, const QString &path, const QByteArray &sql);

// Makes every database the toolbox opens from now on full: it may not grow
// by a single page. fullDisk(false) frees it again.
void fullDisk(bool full = true);

// The items of the right-click menu target shows, " (disabled)" after those
// that cannot be chosen, with or without their shortcut text ("\tCtrl+C");
// the menu is closed again. "(no menu)" when none opens.
QStringList contextMenuItems(QWidget *target, bool withShortcuts = true);

// The name a player's guide gives a focused control: a tab row goes by its
// tab control's name; "(nothing)" for no control.
QString focusName(const QWidget *widget);

// WCAG 2 contrast of two colours and a colour's hue in degrees, written out
// from the guidelines' formulas, never taken from the code under test.
double contrastRatio(const QColor &a, const QColor &b);
double hueDegrees(const QColor &colour);
// How far apart two hues are, the short way round the circle.
double hueTurn(const QColor &a, const QColor &b);

// Closes the next modal window as soon as its exec() runs, after handing it
// to act (which may click in it). For a window opened by a click or a menu
// item that does not return until the window is closed. Gives up watching
// after 20 s; a test that must know whether the window came uses
// ModalCapture.
void closeNextModal(std::function<void(QWidget *window)> act = {});

// Watches, while it lives, for the next modal window: notes its name and
// parent and whether the main window of its parent was shown, hands it to
// act, and closes it. A window that comes after the deadline is closed too
// (so the test never hangs) but does not count as seen in time.
class ModalCapture
{
public:
    explicit ModalCapture(std::function<void(QWidget *window)> act = {}, int deadlineMs = 10000);
    ~ModalCapture();
    ModalCapture(const ModalCapture &) = delete;
    ModalCapture &operator=(const ModalCapture &) = delete;

    // Waits, running events, until a window came or the deadline passed.
    bool wait();
    // Whether a window came before the deadline.
    bool seen() const { return m_seen; }
    QString name;
    QWidget *parent = nullptr;
    bool parentShown = false;
    // The window itself, until it is deleted.
    QPointer<QWidget> window;

private:
    QObject *m_poller;
    int m_deadlineMs;
    bool m_seen = false;
    bool m_late = false;
};

// Everything the process writes to its standard output and error while this
// lives (Qt's messages included), kept in a file; text() reads it. The text
// is copied to the real stderr afterwards, so nothing is lost from the log.
class OutputRecorder
{
public:
    OutputRecorder();
    ~OutputRecorder();
    OutputRecorder(const OutputRecorder &) = delete;
    OutputRecorder &operator=(const OutputRecorder &) = delete;
    QByteArray text() const;

private:
    QTemporaryDir m_dir;
    int m_savedOut = -1;
    int m_savedErr = -1;
};

// A disk that fails under SQLite while this lives, for the database file
// named path (any other file reads as usual): opening it fails (CantOpen),
// or every read at or past fromOffset bytes fails with an I/O error (Read),
// as a bad sector would. Works below SQLite, through its VFS, so every
// connection of the toolbox and of Qt's driver meets it.
class FailingDisk
{
public:
    enum class Fault { CantOpen, Read };
    FailingDisk(const QString &path, Fault fault, qint64 fromOffset = 0);
    ~FailingDisk();
    FailingDisk(const FailingDisk &) = delete;
    FailingDisk &operator=(const FailingDisk &) = delete;
};

// Records every "提示" message instead of showing a box.
class HintRecorder
{
public:
    HintRecorder();
    ~HintRecorder();
    QStringList messages;
};

} // namespace testsupport
