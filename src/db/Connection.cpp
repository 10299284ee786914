#include "db/Connection.h"

#include "app/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QUrl>

#include <atomic>

namespace db {
namespace {

QString &databaseFileOverride()
{
    static QString path;
    return path;
}

OpenHook &openHook()
{
    static OpenHook hook;
    return hook;
}

// How long a statement waits for another program's lock before giving up.
constexpr int BusyTimeoutMs = 3000;

} // namespace

QString databaseFile()
{
    if (!databaseFileOverride().isEmpty())
        return databaseFileOverride();
    return QDir(app::programDir()).filePath(QStringLiteral("data/SJK.db"));
}

void setDatabaseFile(const QString &path) { databaseFileOverride() = path; }

void setOpenHook(OpenHook hook) { openHook() = std::move(hook); }

QString describe(const QSqlError &error)
{
    // SQLite's primary result code is the low byte of the extended code.
    const int code = error.nativeErrorCode().toInt() & 0xff;
    switch (code) {
    case 5: // SQLITE_BUSY
    case 6: // SQLITE_LOCKED
        return QStringLiteral("数据库正被其他程序占用，请稍后再试");
    case 8: // SQLITE_READONLY
        return QStringLiteral("数据库文件是只读的，无法写入");
    case 10: // SQLITE_IOERR
        return QStringLiteral("读写数据库文件时出错");
    case 11: // SQLITE_CORRUPT
        return QStringLiteral("数据库文件已损坏");
    case 13: // SQLITE_FULL
        return QStringLiteral("磁盘空间不足");
    case 14: // SQLITE_CANTOPEN
        return QStringLiteral("无法打开数据库文件");
    case 26: // SQLITE_NOTADB
        return QStringLiteral("文件不是有效的数据库");
    default:
        break;
    }
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    if (text.contains(QLatin1String("no such table")) || text.contains(QLatin1String("no such column")))
        return QStringLiteral("数据库缺少所需的数据表或字段（%1）").arg(text);
    return QStringLiteral("数据库出错（%1）").arg(text);
}

QString readFailure(const QString &what, const QString &reason)
{
    return QStringLiteral("无法读取%1：%2").arg(what, reason);
}

Conn::Conn()
{
    static std::atomic<int> counter{0};
    m_name = QStringLiteral("conn-%1").arg(++counter);

    const QString path = databaseFile();
    const QFileInfo info(path);
    if (!info.exists()) {
        m_error = QStringLiteral("找不到数据库文件");
        return;
    }
    if (!info.isFile() || !info.isReadable()) {
        m_error = QStringLiteral("无法读取数据库文件（没有读取权限）");
        return;
    }

    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    // mode=rw: never create an empty database in place of a missing one.
    m_db.setDatabaseName(QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded)
                         + QStringLiteral("?mode=rw"));
    m_db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
    if (!m_db.open()) {
        m_error = describe(m_db.lastError());
        if (m_error.isEmpty())
            m_error = QStringLiteral("无法打开数据库文件");
        return;
    }
    if (openHook())
        openHook()(m_db);
}

Conn::~Conn()
{
    if (m_db.isValid())
        m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

QSqlQuery Conn::query() const
{
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    return q;
}

} // namespace db
