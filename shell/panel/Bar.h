// One line of plain text above or below a panel. It shortens its text rather than widen the window.
#pragma once

#include "platform/gui/Colors.h"

#include <QLabel>

#include <functional>

class TBar : public QLabel {
public:
    explicit TBar(int leastHeight);

    std::function<void()> OnClick;

    void SetCaption(const std::string& caption);
    void SetColors(TColor back, TColor text);

private:
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override { return minimumSizeHint(); }
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

    int LeastHeight;
    TColor BackColor = clBtnFace;
    TColor TextColor = clBtnText;
};
