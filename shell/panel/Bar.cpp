#include "shell/panel/Bar.h"

#include "platform/gui/Handlers.h"
#include "platform/gui/Strings.h"

#include <QMouseEvent>
#include <QPainter>

TBar::TBar(int leastHeight) : LeastHeight(leastHeight) {
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void TBar::SetCaption(const std::string& caption) {
    setText(ToQString(caption));
}

void TBar::SetColors(TColor back, TColor text) {
    BackColor = back;
    TextColor = text;
    update();
}

QSize TBar::minimumSizeHint() const {
    return {0, std::max(LeastHeight, fontMetrics().height() + 5)};
}

void TBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(BackColor));
    painter.fillRect(0, 0, width(), 1, palette().mid());

    const auto area = rect().adjusted(5, 1, -5, 0);
    const auto cut = alignment().testFlag(Qt::AlignRight) ? Qt::ElideLeft : Qt::ElideMiddle;
    painter.setPen(ToQColor(TextColor));
    painter.drawText(area, static_cast<int>(alignment()) | Qt::TextSingleLine,
                     fontMetrics().elidedText(VisibleText(text()), cut, area.width()));
}

void TBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && OnClick)
        RunGuarded(OnClick);
}
