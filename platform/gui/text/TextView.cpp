#include "platform/gui/text/TextView.h"

#include "platform/ScopeExit.h"
#include "platform/Text.h"
#include "platform/gui/Fonts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

// Counting rows would mean laying out the whole file, so the vertical bar measures bytes, in units large
// enough for its range to fit an int.
std::size_t BarUnit(std::size_t fileSize) {
    return (fileSize >> 29) + 1;
}

} // namespace

TTextView::TTextView(int fontHeight, QWidget* parent) : QAbstractScrollArea(parent) {
    viewport()->setCursor(Qt::IBeamCursor);
    horizontalScrollBar()->setSingleStep(2 * fontHeight);
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, &TTextView::ScrollBarAction);
    verticalScrollBar()->installEventFilter(this);
    DragScroller.setInterval(40);
    connect(&DragScroller, &QTimer::timeout, this, &TTextView::ScrollTowardsMouse);

    auto textFont = font();
    textFont.setPixelSize(fontHeight);
    setFont(textFont);
}

void TTextView::LoadFromFile(const std::string& fileName) {
    auto file = TFileStream::Open(fileName);
    const TScopeExit arranger([this] {
        Anchor = Caret = 0;
        CaretPlaced = false;
        Widest = 0;
        Arrange();
    });
    Layout.Load(file);
}

void TTextView::SetFontName(std::string_view name) {
    Charset = SameText(name, DosFontName) ? TCharset::Dos : TCharset::Windows;
    Widest = 0;
    auto textFont = font();
    textFont.setFamily(FontFamilyOf(name));
    setFont(textFont);
    Arrange();
}

void TTextView::SetWordWrap(bool wraps) {
    Wraps = wraps;
    Arrange();
}

void TTextView::Arrange() {
    Layout.SetStyle({.Font = font(),
                     .Charset = Charset,
                     .WholePixels = Charset == TCharset::Dos && devicePixelRatio() == 1,
                     .WrapWidth = Wraps ? std::optional(TextWidth()) : std::nullopt});
    Top = std::min(Top, Layout.Size());
    LastTop = Layout.Row(Layout.Size(), 1 - PageRows());

    // A change of range moves the slider, which must not move the text.
    const auto top = Top;
    auto* bar = verticalScrollBar();
    bar->setRange(0, BarValueOf(LastTop));
    bar->setPageStep(std::max(BarValueOf(Layout.Size() - LastTop), 1));
    ScrollTo(top);
}

int TTextView::PageRows() const {
    return std::max((viewport()->height() - Margin) / Layout.RowHeight(), 1);
}

int TTextView::TextWidth() const {
    return std::max(viewport()->width() - 2 * Margin, 1);
}

QPoint TTextView::Origin() const {
    return {Margin - horizontalScrollBar()->value(), Margin / 2};
}

int TTextView::BarValueOf(std::size_t offset) const {
    const auto unit = BarUnit(Layout.Size());
    return static_cast<int>((offset + unit - 1) / unit);
}

void TTextView::ScrollTo(std::size_t offset) {
    Top = Layout.Row(std::min(offset, LastTop));
    if (!verticalScrollBar()->isSliderDown())
        verticalScrollBar()->setValue(BarValueOf(Top));

    MeasureWidth();
    viewport()->update();
}

void TTextView::MeasureWidth() {
    if (!Wraps)
        Widest = std::max(Widest, Layout.Width(Top, PageRows() + 1));
    horizontalScrollBar()->setRange(0, Wraps ? 0 : Widest - TextWidth());
    horizontalScrollBar()->setPageStep(TextWidth());
}

void TTextView::ScrollRows(int rows) {
    ScrollTo(Layout.Row(Top, rows));
}

// The bar's arrows and trough move by rows and pages, not by its own measure.
void TTextView::ScrollBarAction(int action) {
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        ScrollRows(1);
        break;
    case QAbstractSlider::SliderSingleStepSub:
        ScrollRows(-1);
        break;
    case QAbstractSlider::SliderPageStepAdd:
        ScrollRows(PageRows());
        break;
    case QAbstractSlider::SliderPageStepSub:
        ScrollRows(-PageRows());
        break;
    default:
        break;
    }
}

void TTextView::scrollContentsBy(int dx, int dy) {
    if (const int value = verticalScrollBar()->value(); dy != 0 && value != BarValueOf(Top))
        ScrollTo(value * BarUnit(Layout.Size()));
    // A long row is measured as far as it is shown, which may find it wider than it was taken to be.
    if (dx != 0)
        MeasureWidth();
    viewport()->update();
}

void TTextView::keyPressEvent(QKeyEvent* event) {
    if (SelectByKey(*event))
        return;
    MoveCaretByKey(*event);
    if (event->matches(QKeySequence::Copy)) {
        Copy(QClipboard::Clipboard);
    } else if (event->key() == Qt::Key_Home || event->key() == Qt::Key_End) {
        horizontalScrollBar()->setValue(0);
        ScrollTo(event->key() == Qt::Key_Home ? 0 : LastTop);
    } else {
        QAbstractScrollArea::keyPressEvent(event); // the arrows and the page keys work the bars
    }
}

void TTextView::wheelEvent(QWheelEvent* event) {
    const auto turn = event->angleDelta();
    const int lines = QApplication::wheelScrollLines();
    constexpr int notch = QWheelEvent::DefaultDeltasPerStep;
    const bool sideways = std::abs(turn.x()) > std::abs(turn.y());
    if (sideways || event->modifiers().testFlag(Qt::ShiftModifier)) {
        auto* bar = horizontalScrollBar();
        bar->setValue(bar->value() - (sideways ? turn.x() : turn.y()) * lines * bar->singleStep() / notch);
    } else {
        WheelRest += turn.y() * lines;
        ScrollRows(-WheelRest / notch);
        WheelRest %= notch;
    }
}

// Over the bar, too, the wheel moves by rows.
bool TTextView::eventFilter(QObject* watched, QEvent* event) {
    if (watched != verticalScrollBar() || event->type() != QEvent::Wheel)
        return QAbstractScrollArea::eventFilter(watched, event);
    wheelEvent(static_cast<QWheelEvent*>(event));
    return true;
}

void TTextView::resizeEvent(QResizeEvent* /*event*/) {
    Arrange();
}

void TTextView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(viewport());
    const auto area = viewport()->rect().adjusted(0, Origin().y(), 0, 0);
    painter.setClipRect(area);
    Layout.Paint(painter, area, Origin(), Top, Selection(), palette());
    PaintCaret(painter);
}
