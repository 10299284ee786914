#pragma once

#include <QByteArray>
#include <QString>

namespace feedback {

// A change log is a few pages. Beyond these bounds a wrong file (a huge one,
// a single endless line) would keep the window from appearing: the text view
// builds one block per line at a few microseconds each and lays out a line as
// a whole, so the bounds keep the largest file shown in well under a second.
inline constexpr qint64 ChangeLogMaxBytes = 4 * 1024 * 1024; // read at most this much of the file
inline constexpr qsizetype ChangeLogMaxLines = 50000; // show at most this many lines
inline constexpr qsizetype ChangeLogMaxLineLength = 4000; // longer lines end with "…" here

// The last line of a change log shown only in part.
inline constexpr char16_t ChangeLogCutNote[] = u"……（更新日志太长，后面的内容没有显示）";

// 更新日志.ini in the shipped data folder (base::changeLogFile()).
QString changeLogPath();

enum class TextEncoding { Utf8, Gbk };

struct DecodedText
{
    QString text;
    TextEncoding encoding = TextEncoding::Utf8;
    qsizetype invalid = 0; // invalid sequences of the chosen encoding
};

// Bytes the UTF-8 decoding cannot read: each is shown as U+FFFD (a U+FFFD
// written in the file as EF BF BD is valid and not counted).
qsizetype utf8InvalidSequences(const QByteArray &bytes);

// GBK text through glibc's converter, the way taken when Qt has no GBK codec
// (a Qt built without ICU); a byte that starts no GBK character is left out.
QString gbkThroughIconv(const QByteArray &bytes);

// Bytes that start no GBK character: 0xFF, and a lead byte 0x81–0xFE not
// followed by a trail byte 0x40–0x7E or 0x80–0xFE. 0x80 is the euro sign of
// the Windows code page.
qsizetype gbkInvalidSequences(const QByteArray &bytes);

// Text of a file saved by a Chinese editor. Valid UTF-8, or a file starting
// with the UTF-8 byte-order mark, is UTF-8 (the mark is dropped). Otherwise
// the reading with fewer invalid sequences wins: UTF-8 with a U+FFFD for each
// bad byte, or GBK, the Simplified Chinese ANSI code page; a tie is UTF-8. So
// a UTF-8 file with one bad byte shows one U+FFFD, and a GBK file, which no
// UTF-8 reading matches, stays GBK.
DecodedText decodeChineseText(const QByteArray &bytes);

// The text shown for the first bytes of a change-log file: its lines in
// order, each followed by CR LF. A line ends at CR LF, LF or a lone CR; the
// last one may lack its break. A line longer than ChangeLogMaxLineLength is
// cut there (before a surrogate pair it would split) and ends with "…". Lines
// after the first ChangeLogMaxLines are left out. When bytes is not the whole
// file (fileGoesOn) its last, partial line is left out, unless it is the only
// one. Text left out ends the result with the line ChangeLogCutNote.
QString changeLogText(const QByteArray &bytes, bool fileGoesOn = false);

// changeLogText of the first ChangeLogMaxBytes of the file. Empty when the
// file is missing or unreadable, and when it is no regular file (a folder, a
// named pipe, a device, or a link to one): those are never read, and the file
// is opened without waiting, so a pipe without a writer cannot hang the caller.
QString readChangeLog(const QString &path);

} // namespace feedback
