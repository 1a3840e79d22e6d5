#include "platform/gui/ListView.h"

#include "platform/gui/Strings.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

class TListView::TModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    std::vector<TListColumn> Columns;
    TCellText CellText;
    bool CheckBoxes = false;
    std::vector<bool> Checked; // one for each row

    void Reset(std::size_t rows) {
        beginResetModel();
        Checked.assign(rows, false);
        endResetModel();
    }

    int rowCount(const QModelIndex&) const override { return static_cast<int>(Checked.size()); }
    int columnCount(const QModelIndex&) const override { return static_cast<int>(Columns.size()); }

    QVariant headerData(int column, Qt::Orientation orientation, int role) const override {
        return orientation == Qt::Horizontal && role == Qt::DisplayRole ? Columns[column].Caption
                                                                        : QVariant();
    }

    QVariant data(const QModelIndex& cell, int role) const override {
        if (role == Qt::DisplayRole)
            return ToQString(VisibleText(CellText(cell.row(), cell.column())));
        if (role == Qt::CheckStateRole && HasCheckBox(cell))
            return Checked[cell.row()] ? Qt::Checked : Qt::Unchecked;
        return {};
    }

    bool setData(const QModelIndex& cell, const QVariant& value, int role) override {
        if (role != Qt::CheckStateRole)
            return false;
        Checked[cell.row()] = value.toInt() == Qt::Checked;
        Q_EMIT dataChanged(cell, cell);
        return true;
    }

    Qt::ItemFlags flags(const QModelIndex& cell) const override {
        return QAbstractTableModel::flags(cell).setFlag(Qt::ItemIsUserCheckable, HasCheckBox(cell));
    }

private:
    bool HasCheckBox(const QModelIndex& cell) const { return CheckBoxes && cell.column() == 0; }
};

TListView::TListView(std::vector<TListColumn> columns, TCellText cellText, bool checkBoxes)
    : Model(new TModel(this)) {
    Model->Columns = std::move(columns);
    Model->CellText = std::move(cellText);
    Model->CheckBoxes = checkBoxes;
    setModel(Model);

    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideMiddle);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setDefaultSectionSize(std::max(fontMetrics().height(), 14) + 6);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(true);
    for (int column = 0; const auto& each : Model->Columns)
        setColumnWidth(column++, each.Width);
}

void TListView::Reset(std::size_t rowCount) {
    Model->Reset(rowCount);
}

void TListView::FitColumn(int column, const QString& widest) {
    // The item delegate's margin on either side of a text.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    const int needed = fontMetrics().horizontalAdvance(widest) + 2 * margin;
    if (needed > columnWidth(column))
        setColumnWidth(column, needed);
}

std::optional<int> TListView::SelectedRow() const {
    const auto rows = selectionModel()->selectedRows();
    return rows.empty() ? std::nullopt : std::optional(rows.front().row());
}

bool TListView::IsChecked(std::size_t row) const {
    return Model->Checked[row];
}

void TListView::showEvent(QShowEvent* event) {
    QTableView::showEvent(event);
    const auto wide = std::exchange(WideColumn, std::nullopt);
    if (!wide)
        return;
    int spare = viewport()->width() - verticalScrollBar()->sizeHint().width();
    for (const auto& column : Model->Columns)
        spare -= column.Width;
    setColumnWidth(*wide, columnWidth(*wide) + std::max(spare, 0));
}

void TListView::keyPressEvent(QKeyEvent* event) {
    // Keys work on the row, whichever of its cells was clicked.
    if (currentIndex().column() > 0)
        setCurrentIndex(currentIndex().siblingAtColumn(0));
    QTableView::keyPressEvent(event);
}
