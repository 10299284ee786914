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

// The file's lines in order, each followed by CR LF; empty when the file is
// missing or unreadable.
QString readChangeLog(const QString &path);

} // namespace feedback
