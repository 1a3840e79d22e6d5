// The file list of one side: one directory in five columns, with a caret that moves apart from the selection.
// It keeps its side's three bars up to date.
#pragma once

#include "shell/panel/PanelLook.h"

#include <QListView>

#include <functional>

class TBar;

class TFMPanel : public QListView {
public:
    TFMPanel(TBar* dirPanel, TBar* filePanel, TBar* infoPanel);

    TBar* const DirPanel;
    TBar* const FilePanel;
    TBar* const InfoPanel;

    std::string Directory; // a real path
    TFileList FileList;    // one entry for each row
    TSortType SortType = TSortType::Name;

    std::function<void()> OnEnter;
    std::function<void()> OnDirectoryRead;
    std::function<void(int key)> OnKeyDown;
    std::function<void()> OnDblClick;
    std::function<void()> OnStartDrag;
    std::function<void()> OnDragOver; // of the panel under the mouse
    std::function<void()> OnEndDrag;  // of the panel where the drag started

    // Drops the selection and puts the caret on the first row. Does nothing when it cannot enter the
    // directory; tells the user when it cannot read it.
    void ReadDirectory(const std::string& dir);
    void SetSortType(TSortType value);

    int ItemIndex() const { return currentIndex().row(); } // the caret's row; -1 in an empty list
    void SetItemIndex(int row);                            // ignores a row that does not exist
    void ToggleSelected(int row);
    int IndexOfName(const std::string& name) const; // 0 when there is no such row

    TFileEntry CurrentItem() const; // raises EListError in an empty list
    // The selected entries, or else the one at the caret; never "..".
    TFileList GetSelectedItems() const;

    const TPanelColors& Colors() const { return RowColors; }
    void SetColors(const TPanelColors& colors);
    const TColumnWidths& Widths() const { return ColumnWidths; }
    void SetWidths(const TColumnWidths& widths);
    // The name is the one that the settings store, which may stand for another family.
    const std::string& FontName() const { return StoredFontName; }
    void SetFont(const QFont& font, const std::string& name);

private:
    class TRows;
    class TRowPainter;

    void DrawItem(QPainter& painter, int row, const QRect& area) const;
    int MeasureItem() const;
    bool IsSelected(int row) const;
    void ShowCurrentItem();
    void WMRButtonDown(const QMouseEvent& event);

    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex&,
                                                         const QEvent* event) const override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

    // The left button, while it is held on a row.
    struct TPress {
        QPoint Position;
        bool WasSelected;
        bool Dragging = false;
    };

    TRows* Rows;
    TPanelColors RowColors;
    TColumnWidths ColumnWidths;
    std::string StoredFontName;
    std::optional<TPress> Press;
    bool Unreadable = false; // the last read of Directory failed
};
