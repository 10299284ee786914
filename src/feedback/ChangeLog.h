#pragma once

#include <QByteArray>
#include <QString>

namespace feedback {

// 更新日志.ini beside the program.
QString changeLogPath();

// Text of a file saved by a Chinese editor: UTF-8 when the bytes are valid
// UTF-8 (a byte-order mark is dropped), otherwise GBK, the Simplified
// Chinese ANSI code page.
QString decodeChineseText(const QByteArray &bytes);

// The text of a change-log file's bytes: its lines in order, each followed
// by CR LF. A line ends at CR LF, LF or a lone CR; the last one may lack its
// break.
QString changeLogText(const QByteArray &bytes);

// changeLogText of the file; empty when the file is missing or unreadable.
QString readChangeLog(const QString &path);

} // namespace feedback
