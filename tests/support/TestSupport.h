#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class QColor;
class QProcess;
class QWidget;

namespace testsupport {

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
// item that does not return until the window is closed.
void closeNextModal(std::function<void(QWidget *window)> act = {});

// Records every "提示" message instead of showing a box.
class HintRecorder
{
public:
    HintRecorder();
    ~HintRecorder();
    QStringList messages;
};

} // namespace testsupport
