#include "platform/gui/ImageView.h"

#include "platform/gui/pictures/QtImages.h"

#include <QPaintEvent>
#include <QPainter>

TImage::TImage(QWidget* parent) : QWidget(parent) {
    FitPicture();
}

void TImage::SetPicture(TPicture picture) {
    Picture = std::move(picture);
    FitPicture();
    update();
}

const TBitmap* TImage::Bitmap() const {
    return dynamic_cast<const TBitmap*>(Picture.Graphic.get());
}

void TImage::FitPicture() {
    const auto* bitmap = Bitmap();
    const auto size = bitmap ? QSizeF(bitmap->Width(), bitmap->Height()) / devicePixelRatio() : QSizeF(0, 0);
    resize(qCeil(size.width()), qCeil(size.height()));
}

bool TImage::event(QEvent* event) {
    if (event->type() == QEvent::ScreenChangeInternal)
        FitPicture();
    return QWidget::event(event);
}

// Only the part that is on the screen is converted, so a large picture is never held twice.
void TImage::paintEvent(QPaintEvent* event) {
    const auto* bitmap = Bitmap();
    if (!bitmap)
        return;
    const auto scale = devicePixelRatio();
    const auto exposed = QTransform::fromScale(scale, scale).mapRect(QRectF(event->rect())).toAlignedRect();
    const auto part = exposed.adjusted(-1, -1, 1, 1) & QRect(0, 0, bitmap->Width(), bitmap->Height());
    if (part.isEmpty())
        return;
    auto image = ToQImage(*bitmap, part);
    image.setDevicePixelRatio(scale);
    QPainter(this).drawImage(QPointF(part.topLeft()) / scale, image);
}
