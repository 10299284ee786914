#pragma once

#include <QImage>
#include <QString>

// Pictures of exam questions as the game shows them, for the recognition
// tests and benchmark: light text on a dark or patterned ground, 14-20 px
// Chinese type, slightly blurred, with noise. The same seed draws the same
// picture.
namespace testsupport {

// The Chinese font the pictures are drawn in; empty with the reason in
// problem ("缺少中文字体 …") when none of them is installed.
QString questionFont(QString *problem);

// Needs a QGuiApplication and questionFont().
QImage drawQuestion(const QString &question, quint32 seed);

} // namespace testsupport
