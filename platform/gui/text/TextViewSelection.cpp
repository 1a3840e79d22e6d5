#include "platform/UserInterface.h"
#include "platform/gui/Application.h"
#include "platform/gui/Handlers.h"
#include "platform/gui/text/TextView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>

TTextRange TTextView::Selection() const {
    return {std::min(Anchor, Caret), std::max(Anchor, Caret)};
}

void TTextView::Select(std::size_t anchor, std::size_t caret) {
    Anchor = anchor;
    Caret = caret;
    viewport()->update();
}

// The text goes to the clipboard as the UTF-8 that other programs ask for, which for most text takes no more
// room than the selected bytes. Meanwhile the window paints, but takes no input.
void TTextView::Copy(QClipboard::Mode mode) {
    if (Anchor == Caret)
        return;
    RunGuarded([&] {
        const THourglass hourglass;
        auto mimeData = std::make_unique<QMimeData>();
        mimeData->setData("text/plain", Layout.Text(Selection(), [] { Application().KeepPainting(); }));
        QApplication::clipboard()->setMimeData(mimeData.release(), mode);
    });
}

bool TTextView::SelectByKey(const QKeyEvent& event) {
    if (!event.modifiers().testFlag(Qt::ShiftModifier))
        return false;
    // A new selection begins where the user is looking.
    if (Anchor == Caret && (Caret < Top || Layout.Row(Caret) > Layout.Row(Top, PageRows() - 1)))
        Select(Top, Top);
    const auto caret = CaretAfter(event);
    if (caret) {
        Select(Anchor, *caret);
        RevealCaret();
    }
    return caret.has_value();
}

// Once a click has put the caret somewhere, it goes where a key takes the text: along with the rows of the
// arrows and the page keys, and to either end of the text with Home and End. The next selection begins there.
void TTextView::MoveCaretByKey(const QKeyEvent& event) {
    if (!CaretPlaced)
        return;
    const auto key = event.key();
    const auto caret = key == Qt::Key_Home  ? 0
                       : key == Qt::Key_End ? std::optional(Layout.Size())
                                            : CaretAfter(event);
    if (caret)
        Select(*caret, *caret);
}

std::optional<std::size_t> TTextView::CaretAfter(const QKeyEvent& event) {
    const auto rowsDown = [this](int rows) {
        const auto row = Layout.Row(Caret, rows);
        if (row == Layout.Row(Caret))
            return rows < 0 ? 0 : Layout.Size();
        return Layout.OffsetAt(row, Layout.XOf(Caret));
    };
    const bool control = event.modifiers().testFlag(Qt::ControlModifier);
    switch (event.key()) {
    case Qt::Key_Left:
        return Layout.PreviousCharacter(Caret);
    case Qt::Key_Right:
        return Layout.NextCharacter(Caret);
    case Qt::Key_Up:
        return rowsDown(-1);
    case Qt::Key_Down:
        return rowsDown(1);
    case Qt::Key_PageUp:
        return rowsDown(-PageRows());
    case Qt::Key_PageDown:
        return rowsDown(PageRows());
    case Qt::Key_Home:
        return control ? 0 : Layout.Row(Caret);
    case Qt::Key_End:
        return control ? Layout.Size() : Layout.RowEnd(Caret);
    default:
        return std::nullopt;
    }
}

void TTextView::RevealCaret() {
    // Measured first, so that the width of the rows takes it in.
    const int x = Layout.XOf(Caret);
    ScrollTo(std::clamp(Top, Layout.Row(Caret, 1 - PageRows()), Layout.Row(Caret)));
    horizontalScrollBar()->setValue(std::clamp(horizontalScrollBar()->value(), x - TextWidth(), x));
}

// Found by stepping down the rows on the screen, so that a caret far away costs nothing.
void TTextView::PaintCaret(QPainter& painter) {
    if (!CaretPlaced || Caret < Top)
        return;
    auto row = Top;
    for (int rows = 0; rows <= PageRows(); ++rows) {
        const auto next = Layout.Row(row, 1);
        if (Caret < next || next == row) {
            const auto height = Layout.RowHeight();
            painter.fillRect(Origin().x() + Layout.XOf(Caret), Origin().y() + rows * height, 1, height,
                             palette().text());
            return;
        }
        row = next;
    }
}

std::size_t TTextView::OffsetAt(QPoint point) {
    point -= Origin();
    const int rows = std::clamp(point.y() / Layout.RowHeight(), 0, PageRows());
    const auto row = Layout.Row(Top, rows);
    const bool belowText = rows > 0 && row == Layout.Row(Top, rows - 1);
    return belowText ? Layout.Size() : Layout.OffsetAt(row, point.x());
}

void TTextView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    DragPoint = event->pos();
    CaretPlaced = true;
    const auto offset = OffsetAt(event->pos());
    Select(event->modifiers().testFlag(Qt::ShiftModifier) ? Anchor : offset, offset);
}

void TTextView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const auto word = Layout.WordAt(OffsetAt(event->pos()));
    CaretPlaced = true;
    Select(word.From, word.To);
}

void TTextView::mouseMoveEvent(QMouseEvent* event) {
    if (!DragPoint)
        return;
    DragPoint = event->pos();
    Select(Anchor, OffsetAt(event->pos()));
    if (!DragScroller.isActive())
        DragScroller.start();
}

// The further outside the mouse is, the faster the text moves.
void TTextView::ScrollTowardsMouse() {
    const auto beyond = [](int value, int size) { return value - std::clamp(value, 0, size - 1); };
    const auto point = DragPoint.value_or(QPoint());
    const QPoint outside(beyond(point.x(), viewport()->width()), beyond(point.y(), viewport()->height()));
    if (outside.isNull())
        return DragScroller.stop();
    if (outside.y() != 0)
        ScrollRows(outside.y() / Layout.RowHeight() + (outside.y() > 0 ? 1 : -1));
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + outside.x());
    Select(Anchor, OffsetAt(point));
}

void TTextView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    DragPoint.reset();
    // For the middle button, unless the selection is so large that the user would have to wait for it.
    constexpr std::size_t mostBytes = 1 << 20;
    if (QApplication::clipboard()->supportsSelection() && Selection().To - Selection().From <= mostBytes)
        Copy(QClipboard::Selection);
}
