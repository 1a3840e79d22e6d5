// Shows a file of any size as plain, read-only text, from which the user can select and copy.
// The keys scroll, and take along the caret that a click sets; with Shift they select from it.
#pragma once

#include "platform/gui/text/TextLayout.h"

#include <QAbstractScrollArea>
#include <QClipboard>
#include <QTimer>

class TTextView : public QAbstractScrollArea {
public:
    explicit TTextView(int fontHeight, QWidget* parent = nullptr);

    // Stays at the same place in the text. A file that cannot be opened leaves the view as it was.
    void LoadFromFile(const std::string& fileName);

    // The font decides what the bytes mean: see TCharset.
    void SetFontName(std::string_view name);

    bool WordWrap() const { return Wraps; }
    void SetWordWrap(bool wraps);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    static constexpr int Margin = 4;

    // Scrolling, in TextView.cpp.
    void Arrange();
    int PageRows() const;
    int TextWidth() const;
    QPoint Origin() const;
    void ScrollTo(std::size_t offset);
    void MeasureWidth();
    void ScrollRows(int rows);
    void ScrollBarAction(int action);
    int BarValueOf(std::size_t offset) const;

    // Selecting, in TextViewSelection.cpp.
    TTextRange Selection() const;
    void Select(std::size_t anchor, std::size_t caret);
    bool SelectByKey(const QKeyEvent& event);
    void MoveCaretByKey(const QKeyEvent& event);
    std::optional<std::size_t> CaretAfter(const QKeyEvent& event);
    void RevealCaret();
    void PaintCaret(QPainter& painter);
    std::size_t OffsetAt(QPoint point);
    void ScrollTowardsMouse();
    void Copy(QClipboard::Mode mode);

    TTextLayout Layout;
    TCharset Charset = TCharset::Windows;
    bool Wraps = false;

    std::size_t Top = 0;     // the first row on the screen
    std::size_t LastTop = 0; // the same when the last row is at the bottom
    int Widest = 0;          // of the rows shown so far; nobody has measured the others
    int WheelRest = 0;       // of a turn too small for a row

    std::size_t Anchor = 0;   // the end of the selection that stays
    std::size_t Caret = 0;    // the end that moves
    bool CaretPlaced = false; // by the mouse; until then the caret is drawn nowhere
    std::optional<QPoint> DragPoint;
    QTimer DragScroller; // runs while the mouse drags outside of the view
};
