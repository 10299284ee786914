/*
 * Grabs the primary screen, or a framed part of it, and turns each way that can fail into a
 * sentence for the player in ScreenShot::problem, leaving the image null. greyOf gives looksBlank
 * the grey pixels it checks.
 */
#include "exam/ScreenCapture.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

namespace exam {

GreyPicture greyOf(const QImage &image)
{
    // Grayscale8 rows are padded to four bytes; copying width bytes per row gives the unpadded
    // layout GreyPicture needs, so a 5-pixel-wide image yields 5 bytes per row, not 8.
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    GreyPicture picture{grey.width(), grey.height(), {}};
    picture.pixels.reserve(qsizetype(grey.width()) * grey.height());
    for (int y = 0; y < grey.height(); ++y)
        picture.pixels.append(reinterpret_cast<const char *>(grey.constScanLine(y)), grey.width());
    return picture;
}

ScreenShot captureScreen(const QRect &area)
{
    ScreenShot shot;
    QScreen *screen = QGuiApplication::primaryScreen();
    // An area framed on a larger screen is refused rather than cut down, so the player frames it
    // again.
    if (screen && !area.isEmpty() && !QRect(QPoint(0, 0), screen->size()).contains(area)) {
        shot.problem = QStringLiteral("框选的区域已不在屏幕内（屏幕大小变了？）：请重新框选题目区域");
        return shot;
    }
    const QString platform = QGuiApplication::platformName();
    const QString instead = QStringLiteral("请复制题目文字，并打开「监视剪贴板」");
    if (platform.startsWith(QLatin1String("wayland"))) {
        shot.problem = QStringLiteral("Wayland 桌面不允许程序截取屏幕，无法识别题目：") + instead;
        return shot;
    }
    // These platforms draw windows into memory only: there is no screen.
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) {
        shot.problem = QStringLiteral("无法截取屏幕（%1 平台没有屏幕），无法识别题目：").arg(platform) + instead;
        return shot;
    }
    if (screen) {
        // Window 0 grabs the whole desktop; the area is taken in the screen coordinates it was
        // framed in.
        shot.image = area.isEmpty() ? screen->grabWindow(0).toImage()
                                    : screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
    }
    if (shot.image.isNull()) {
        shot.problem = QStringLiteral("无法截取屏幕（%1），无法识别题目：").arg(platform) + instead;
    } else if (looksBlank(greyOf(shot.image))) {
        shot.problem = area.isEmpty() ? QStringLiteral("截到的屏幕是一片空白或全黑，桌面不允许程序截屏：") + instead
                                      : QStringLiteral("框选的区域是一片空白或全黑：请重新框选题目区域；"
                                                       "若题目就在其中，是桌面不允许程序截屏，")
                + instead;
        // A blank picture is dropped so that callers get an image only when there is something to
        // read.
        shot.image = QImage();
    }
    return shot;
}

} // namespace exam
