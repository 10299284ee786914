#pragma once

#include <QWidget>

// The forging table drawn as a ruled grid: two shaded header rows (the kinds
// of equipment over their columns, then the attributes), one row per
// equipment level with every cell "lower~upper", and the rows of levels 20,
// 40 and 60 tinted to guide the eye.
class ForgingPicture : public QWidget
{
    Q_OBJECT

public:
    explicit ForgingPicture(QWidget *parent = nullptr);

    static constexpr int PictureWidth = 885;
    static constexpr int PictureHeight = 179;

protected:
    void paintEvent(QPaintEvent *event) override;
};
