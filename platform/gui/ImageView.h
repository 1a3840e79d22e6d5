// Shows a picture, one of its pixels to each of the screen's, and is as large as the picture.
#pragma once

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Picture.h"

#include <QWidget>

class TImage : public QWidget {
public:
    explicit TImage(QWidget* parent = nullptr);

    void SetPicture(TPicture picture);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    const TBitmap* Bitmap() const;
    void FitPicture();

    TPicture Picture;
};
