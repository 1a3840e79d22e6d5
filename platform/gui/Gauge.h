// A navy progress bar with its percentage. Unlike QProgressBar it does not paint at once when it moves, so
// an engine may set it for every file.
#pragma once

#include <QWidget>

class TGauge : public QWidget {
public:
    explicit TGauge(int leastHeight);

    int Progress() const { return Percent; }
    void SetProgress(int percent);

private:
    void paintEvent(QPaintEvent* event) override;

    int Percent = 0;
};
