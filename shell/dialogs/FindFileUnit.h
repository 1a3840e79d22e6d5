// The dialog that searches a tree for file names and takes ActivePanel to a file that it found.
#pragma once

#include "platform/gui/Form.h"
#include "platform/gui/ListView.h"
#include "shell/files/FileSearch.h"

#include <QLineEdit>

class TFindFileForm : public TForm {
public:
    TFindFileForm();

private:
    void FormActivate() override;
    void StartButtonClick();
    void CloseButtonClick() { reject(); }
    void GoToButtonClick();
    std::string ResultText(int row, int column) const;

    QLineEdit* MaskEdit;
    QLineEdit* PathEdit;
    TListView* ResultsView;
    QWidget* Animate;
    std::vector<TFoundFile> Results;
};
