#include "platform/gui/Gauge.h"

#include "platform/gui/Colors.h"

#include <QPainter>

TGauge::TGauge(int leastHeight) {
    setFixedHeight(std::max(leastHeight, fontMetrics().height() + 4));
}

void TGauge::SetProgress(int percent) {
    percent = std::clamp(percent, 0, 100);
    if (std::exchange(Percent, percent) != percent)
        update();
}

void TGauge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto paint = [&](const QColor& back, const QColor& text) {
        painter.setPen(palette().color(QPalette::Mid));
        painter.setBrush(back);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        painter.setPen(text);
        painter.drawText(rect(), Qt::AlignCenter, QString::number(Percent) + '%');
    };
    paint(ToQColor(clWindow), ToQColor(clWindowText));
    painter.setClipRect(0, 0, width() * Percent / 100, height());
    paint(ToQColor(clNavy), Qt::white);
}
