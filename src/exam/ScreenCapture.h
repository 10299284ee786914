#pragma once

#include "exam/TextRecognition.h"

#include <QImage>
#include <QRect>
#include <QString>

namespace exam {

GreyPicture greyOf(const QImage &image);

struct ScreenShot
{
    QImage image;
    QString problem; // why the screen could not be captured, for the player
};

// What the main screen shows in area (screen coordinates; the whole screen
// when area is empty). Some desktops do not let a program see the screen:
// Wayland without a portal gives nothing, others a black picture.
ScreenShot captureScreen(const QRect &area = {});

} // namespace exam
