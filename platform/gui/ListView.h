// A report-style list of texts. Only the visible cells are ever asked for, so it may hold any number of rows.
#pragma once

#include <QAbstractTableModel>
#include <QTableView>

#include <functional>

struct TListColumn {
    QString Caption;
    int Width; // the least, in pixels
};

class TListView : public QTableView {
public:
    using TCellText = std::function<std::string(int row, int column)>;

    // With check boxes, each row has one in its first column, which a click or the space bar toggles.
    TListView(std::vector<TListColumn> columns, TCellText cellText, bool checkBoxes = false);

    // This column, instead of the last, starts out with the room that the others leave.
    void SetWideColumn(int column) { WideColumn = column; }

    void Reset(std::size_t rowCount); // nothing is selected or ticked afterwards
    // Widens the column, when need be, so that it shows this text whole.
    void FitColumn(int column, const QString& widest);
    std::optional<int> SelectedRow() const;
    bool IsChecked(std::size_t row) const;

private:
    class TModel;

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    TModel* Model;
    std::optional<int> WideColumn;
};
