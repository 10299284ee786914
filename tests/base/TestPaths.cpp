/*
 * Checks where base's path and settings functions point once the program folder and the XDG
 * variables are aimed into one temporary folder, so every expected path is built from that same
 * folder. init runs before each test and resets the state the tests share, and writeIni puts a
 * settings file in place for the settings lookups.
 */
#include "base/Paths.h"
#include "base/Settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Where the toolbox looks for its files: shipped data beside the program's
// share folder, the player's data and settings in their XDG folders, and a
// toolbox.ini beside the program (portable use) before the XDG one.
class TestPaths : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void shippedDataBesideTheProgram();
    void playerDataInXdgDataHome();
    void settingsFromXdgConfigHome();
    void settingsBesideTheProgramWin();

private:
    void writeIni(const QString &path, const QString &server);

    QTemporaryDir m_dir;
};

// QTest runs this before every test function. The empty overrides make the functions derive their
// paths again, and removing the portable toolbox.ini keeps one test's file from taking precedence
// in the next.
void TestPaths::init()
{
    QVERIFY(m_dir.isValid());
    // With the program in usr/bin, the shipped data is expected in the sibling folder
    // usr/share/jyxz-toolbox.
    base::setProgramDir(m_dir.filePath(QStringLiteral("usr/bin")));
    base::setPlayerDataDir({});
    base::setSettingsFile({});
    qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("home/data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("home/config")).toUtf8());
    QFile::remove(m_dir.filePath(QStringLiteral("usr/bin/toolbox.ini")));
}

void TestPaths::writeIni(const QString &path, const QString &server)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file closes when it goes out of scope, so the text is on disk before the test reads the
    // key back as mail/server.
    file.write("[mail]\nserver=" + server.toUtf8() + "\n");
}

void TestPaths::shippedDataBesideTheProgram()
{
    QCOMPARE(base::shippedDataDir(), m_dir.filePath(QStringLiteral("usr/share/jyxz-toolbox")));
    QCOMPARE(base::gameDatabaseFile(), m_dir.filePath(QStringLiteral("usr/share/jyxz-toolbox/SJK.db")));
    QCOMPARE(base::changeLogFile(), m_dir.filePath(QStringLiteral("usr/share/jyxz-toolbox/更新日志.ini")));
}

void TestPaths::playerDataInXdgDataHome()
{
    QCOMPARE(base::playerDataDir(), m_dir.filePath(QStringLiteral("home/data/jyxz-toolbox")));
    QCOMPARE(base::playerDatabaseFile(), m_dir.filePath(QStringLiteral("home/data/jyxz-toolbox/player.db")));
}

void TestPaths::settingsFromXdgConfigHome()
{
    const QString xdg = m_dir.filePath(QStringLiteral("home/config/jyxz-toolbox/toolbox.ini"));
    QCOMPARE(base::settingsFile(), xdg);
    // No file exists yet, so the given default comes back.
    QCOMPARE(base::setting(QStringLiteral("mail/server"), QStringLiteral("缺省")), QStringLiteral("缺省"));
    writeIni(xdg, QStringLiteral("smtp.xdg.example"));
    QCOMPARE(base::setting(QStringLiteral("mail/server")), QStringLiteral("smtp.xdg.example"));
}

void TestPaths::settingsBesideTheProgramWin()
{
    writeIni(m_dir.filePath(QStringLiteral("home/config/jyxz-toolbox/toolbox.ini")), QStringLiteral("smtp.xdg.example"));
    const QString portable = m_dir.filePath(QStringLiteral("usr/bin/toolbox.ini"));
    writeIni(portable, QStringLiteral("smtp.portable.example"));
    // Both files exist, and the one beside the program wins over the XDG one.
    QCOMPARE(base::settingsFile(), portable);
    QCOMPARE(base::setting(QStringLiteral("mail/server")), QStringLiteral("smtp.portable.example"));
}

QTEST_GUILESS_MAIN(TestPaths)
#include "TestPaths.moc"
