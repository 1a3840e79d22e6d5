#include "shell/panel/FMPanel.h"

#include "platform/Exceptions.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/gui/FileIcons.h"
#include "platform/gui/Strings.h"
#include "shell/ProgramState.h"
#include "shell/panel/Bar.h"

#include <QAbstractItemDelegate>
#include <QPainter>
#include <QScrollBar>

#include <cmath>

namespace {

constexpr int IconSize = 16;

// Slim enough to leave the date whole at the default widths.
constexpr auto ScrollBarStyle =
    "QScrollBar { width: 8px; background: palette(window) }"
    "QScrollBar::handle { min-height: 24px; border-radius: 4px; background: #a0a4aa }"
    "QScrollBar::add-page, QScrollBar::sub-page { background: none }"
    "QScrollBar::add-line, QScrollBar::sub-line { height: 0 }";

} // namespace

// Qt's view of FileList. It needs the names for finding a row by typing, and for screen readers.
class TFMPanel::TRows : public QAbstractListModel {
public:
    explicit TRows(TFMPanel& panel) : QAbstractListModel(&panel), List(panel.FileList) {}

    void Replace(TFileList list) {
        beginResetModel();
        List = std::move(list);
        endResetModel();
    }

    int rowCount(const QModelIndex&) const override { return static_cast<int>(List.size()); }

    QVariant data(const QModelIndex& row, int role) const override {
        return role == Qt::DisplayRole ? ToQString(List[row.row()].Name) : QVariant();
    }

private:
    TFileList& List;
};

class TFMPanel::TRowPainter : public QAbstractItemDelegate {
public:
    explicit TRowPainter(TFMPanel& panel) : QAbstractItemDelegate(&panel), Panel(panel) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& row) const override {
        painter->save();
        Panel.DrawItem(*painter, row.row(), option.rect);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return {1, Panel.MeasureItem()};
    }

private:
    TFMPanel& Panel;
};

TFMPanel::TFMPanel(TBar* dirPanel, TBar* filePanel, TBar* infoPanel)
    : DirPanel(dirPanel), FilePanel(filePanel), InfoPanel(infoPanel), Rows(new TRows(*this)) {
    setModel(Rows);
    setItemDelegate(new TRowPainter(*this));
    setUniformItemSizes(true);
    setSelectionMode(MultiSelection);
    setEditTriggers(NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(NoFrame);
    verticalScrollBar()->setStyleSheet(ScrollBarStyle);
}

void TFMPanel::ReadDirectory(const std::string& dir) {
    const auto directory = EnterableDirectory(dir);
    if (!directory)
        return;
    const auto previous = std::exchange(Directory, *directory);
    DirPanel->SetCaption(Directory);
    InfoPanel->SetCaption(FreeSpaceText(Volumes().SpaceOf(Directory)));

    auto listing = ListDirectory(Directory);
    SortItems(listing.Entries, SortType);
    Press.reset();
    Rows->Replace(std::move(listing.Entries));
    SetItemIndex(0);
    ShowCurrentItem();
    if (OnDirectoryRead)
        OnDirectoryRead();

    // Told once for each stay, and not again each time the panels are read after a command.
    const bool told = Unreadable && Directory == previous;
    Unreadable = !listing.Failure.empty();
    if (Unreadable && !told)
        ShowWarning(listing.Failure, ProgramTitle);
}

void TFMPanel::SetSortType(TSortType value) {
    SortType = value;
    ReadDirectory(Directory);
}

void TFMPanel::SetItemIndex(int row) {
    if (const auto index = Rows->index(row); index.isValid())
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
}

void TFMPanel::ToggleSelected(int row) {
    selectionModel()->select(Rows->index(row), QItemSelectionModel::Toggle);
}

bool TFMPanel::IsSelected(int row) const {
    return selectionModel()->isSelected(Rows->index(row));
}

int TFMPanel::IndexOfName(const std::string& name) const {
    const auto found = std::ranges::find(FileList, name, &TFileEntry::Name);
    return found == FileList.end() ? 0 : static_cast<int>(found - FileList.begin());
}

TFileEntry TFMPanel::CurrentItem() const {
    if (ItemIndex() < 0)
        throw EListError(ItemIndex());
    return FileList[ItemIndex()];
}

TFileList TFMPanel::GetSelectedItems() const {
    auto rows = selectionModel()->selectedIndexes();
    std::sort(rows.begin(), rows.end());
    TFileList items;
    for (const auto& row : rows)
        if (!FileList[row.row()].IsParent())
            items.push_back(FileList[row.row()]);
    if (items.empty() && !CurrentItem().IsParent())
        items.push_back(CurrentItem());
    return items;
}

void TFMPanel::SetColors(const TPanelColors& colors) {
    RowColors = colors;
    viewport()->update();
}

void TFMPanel::SetWidths(const TColumnWidths& widths) {
    ColumnWidths = widths;
    viewport()->update();
}

void TFMPanel::SetFont(const QFont& font, const std::string& name) {
    StoredFontName = name;
    setFont(font);
}

int TFMPanel::MeasureItem() const {
    const auto fontHeight = std::round(font().pointSizeF() * logicalDpiY() / 72);
    return static_cast<int>(std::lround(fontHeight * 1.3));
}

void TFMPanel::DrawItem(QPainter& painter, int row, const QRect& area) const {
    const auto& entry = FileList[row];
    // The window's own idea of the focus, so that the caret stays in sight behind a menu or a question.
    const bool caret = row == ItemIndex() && window()->focusWidget() == this;
    if (caret)
        painter.fillRect(area, ToQColor(RowColors.CursorColor));

    const int icon = std::min(IconSize, area.height());
    FileIcon(JoinPath(Directory, entry.Name), entry.IsDirectory)
        .paint(&painter, {area.left() + 1, area.top() + (area.height() - icon) / 2, icon, icon});

    QFont bold(font().family());
    bold.setPointSizeF(font().pointSizeF());
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(ToQColor(IsSelected(row) ? (caret ? RowColors.CurSelColor : RowColors.SelColor)
                                            : (caret ? RowColors.CurrColor : RowColors.FileColor)));
    const auto texts = ColumnTexts(entry);
    int left = area.left();
    for (int column = 0; column < ColumnCount; ++column) {
        const int width = ColumnWidths.*Columns[column];
        const auto cell =
            QRect(left, area.top(), width, area.height()).adjusted(column == 0 ? IconSize + 4 : 0, 0, 0, 0);
        if (cell.isValid())
            painter.drawText(cell, Qt::AlignVCenter | Qt::TextSingleLine,
                             painter.fontMetrics().elidedText(ToQString(VisibleText(texts[column])),
                                                              Qt::ElideRight, cell.width()));
        left += width + 1;
    }

    if (caret) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(ToQColor(clActiveCaption), 1.5));
        painter.drawRoundedRect(QRectF(area).adjusted(0.75, 0.75, -0.75, -0.75), 2, 2);
    }
}

void TFMPanel::paintEvent(QPaintEvent* event) {
    QPainter(viewport()).fillRect(viewport()->rect(), ToQColor(RowColors.Color));
    QListView::paintEvent(event);
}

void TFMPanel::ShowCurrentItem() {
    FilePanel->SetCaption(ItemIndex() < 0 ? "" : FileBarText(FileList[ItemIndex()]));
}

void TFMPanel::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QListView::currentChanged(current, previous);
    ShowCurrentItem();
}
