#pragma once

#include <QByteArray>
#include <QString>

namespace exam {

// A picture as one byte of brightness per pixel (0 black, 255 white), rows
// one after another without padding.
struct GreyPicture
{
    int width = 0;
    int height = 0;
    QByteArray pixels;

    bool isNull() const { return width <= 0 || height <= 0 || pixels.size() != qsizetype(width) * height; }
    uchar at(int x, int y) const { return uchar(pixels[qsizetype(y) * width + x]); }
};

struct PictureFile
{
    GreyPicture picture;
    QString error; // why the file could not be read as a picture
};

// A picture of one even colour (a black or empty screen grab): nothing to read.
bool looksBlank(const GreyPicture &picture);

// Reads a picture file (PNG, JPEG, BMP, TIFF, GIF, WebP) as grey.
PictureFile readPictureFile(const QString &path);

// The text as the search should see it: line breaks and the blanks the
// recogniser puts between Chinese characters dropped, and the half-width
// punctuation it reads for the full-width marks of a Chinese sentence made
// full width again.
QString tidyRecognisedText(const QString &raw);

// What the recogniser is given: dark text on a light ground, whatever the
// game drew (light text on a dark or patterned ground), with small text
// scaled up to the size it reads best.
GreyPicture prepareForRecognition(const GreyPicture &picture);

struct Recognition
{
    QString text; // tidied; empty when nothing was read
    QString error; // why nothing could be read (model missing)
};

// Reads the text of picture with Tesseract's Simplified Chinese model, which
// the first call loads and the process keeps. Safe to call from any thread;
// calls take turns.
Recognition recognise(const GreyPicture &picture);

} // namespace exam
