/*
 * Draws made-up exam-question pictures: a random ground, one line of text in a Chinese font, then
 * a blur and per-pixel noise. One QRandomGenerator seeded by the caller is passed through every
 * step, so each size, colour, pattern and noise value comes from it in a fixed order. Reordering
 * or adding a random call changes the picture that every seed draws.
 */
#include "QuestionPicture.h"

#include <QFontDatabase>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

namespace testsupport {
namespace {

// Grounds the game draws its exam panel on.
enum class Ground { Plain, Gradient, Stripes, Tiles, Speckle };

void paintGround(QPainter &painter, const QRect &area, Ground ground, QRandomGenerator &random)
{
    // base is 18 to 62; green exceeds it by up to 11 and blue by up to 24, which keeps the ground
    // dark with a blue tint.
    const int base = 18 + random.bounded(45);
    const QColor dark(base, base + random.bounded(12), base + random.bounded(25));
    painter.fillRect(area, dark);
    switch (ground) {
    case Ground::Plain:
        break;
    case Ground::Gradient: {
        QLinearGradient gradient(area.topLeft(), area.bottomRight());
        gradient.setColorAt(0, dark.darker(160));
        gradient.setColorAt(1, dark.lighter(170));
        painter.fillRect(area, gradient);
        break;
    }
    case Ground::Stripes: {
        painter.setPen(QPen(dark.lighter(150), 3));
        // Lines start one picture height left of the image, so the 45° stripes also cover its
        // lower-left corner; they run 9 px apart.
        for (int x = -area.height(); x < area.width(); x += 9)
            painter.drawLine(x, area.height(), x + area.height(), 0);
        break;
    }
    case Ground::Tiles: {
        for (int y = 0; y < area.height(); y += 12)
            for (int x = 0; x < area.width(); x += 12)
                if ((x / 12 + y / 12) % 2)
                    painter.fillRect(x, y, 12, 12, dark.lighter(135));
        break;
    }
    case Ground::Speckle: {
        // One 2×2 speck for every 30 pixels of area, e.g. 300 specks on a 100×90 picture.
        for (int i = 0; i < area.width() * area.height() / 30; ++i) {
            const int shade = base + 20 + random.bounded(40);
            painter.fillRect(random.bounded(area.width()), random.bounded(area.height()), 2, 2,
                             QColor(shade, shade, shade + 10));
        }
        break;
    }
    }
}

// A blur of one pixel's neighbours, weighted 4:1 towards the pixel itself:
// the soft edge of text scaled by the game.
QImage softened(const QImage &image)
{
    QImage out = image;
    // Edge rows and columns stay as they are. Every sum reads the original image, so blurred
    // pixels never feed into their neighbours.
    for (int y = 1; y < image.height() - 1; ++y) {
        for (int x = 1; x < image.width() - 1; ++x) {
            int r = 0, g = 0, b = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const QRgb p = image.pixel(x + dx, y + dy);
                    // The centre weighs 8 and each of the eight neighbours 1. The weights add up
                    // to 16, so the pixel keeps half of its own colour.
                    const int weight = dx == 0 && dy == 0 ? 8 : 1;
                    r += qRed(p) * weight;
                    g += qGreen(p) * weight;
                    b += qBlue(p) * weight;
                }
            }
            out.setPixel(x, y, qRgb(r / 16, g / 16, b / 16));
        }
    }
    return out;
}

void addNoise(QImage &image, QRandomGenerator &random)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // One offset from -12 to 12 is added to all three channels, so the noise shifts
            // brightness and not hue; clamping turns 250 + 12 into 255.
            const int n = random.bounded(-12, 13);
            const QRgb p = image.pixel(x, y);
            image.setPixel(x, y,
                           qRgb(std::clamp(qRed(p) + n, 0, 255), std::clamp(qGreen(p) + n, 0, 255),
                                std::clamp(qBlue(p) + n, 0, 255)));
        }
    }
}

} // namespace

QString questionFont(QString *problem)
{
    const QStringList families = QFontDatabase::families();
    for (const QString &family : {QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("WenQuanYi Zen Hei")}) {
        if (families.contains(family))
            return family;
    }
    if (problem)
        *problem = QStringLiteral("缺少中文字体 WenQuanYi Micro Hei 或 WenQuanYi Zen Hei（fonts-wqy-microhei）");
    return {};
}

QImage drawQuestion(const QString &question, quint32 seed)
{
    QRandomGenerator random(seed);
    QFont font(questionFont(nullptr));
    // Text is 14 to 20 px and the margin 6 to 15 px. The image is sized to the text's advance plus
    // both margins, so it holds exactly one line.
    font.setPixelSize(14 + random.bounded(7));
    font.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetrics metrics(font);
    const int margin = 6 + random.bounded(10);
    const QSize size(metrics.horizontalAdvance(question) + 2 * margin, metrics.height() + 2 * margin);

    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The drawn number picks one of the five grounds in the enum's order.
    paintGround(painter, image.rect(), Ground(random.bounded(5)), random);
    static const QColor inks[] = {QColor(250, 250, 245), QColor(255, 236, 170), QColor(190, 235, 255),
                                  QColor(230, 230, 230), QColor(255, 215, 120)};
    painter.setPen(inks[random.bounded(int(std::size(inks)))]);
    painter.setFont(font);
    painter.drawText(QRect(margin, margin, size.width() - 2 * margin, metrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, question);
    painter.end();

    // The blur comes after drawing and the noise after the blur, so the noise stays sharp on top
    // of the softened text.
    image = softened(image);
    addNoise(image, random);
    return image;
}

} // namespace testsupport
