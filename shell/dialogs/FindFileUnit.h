// The dialog that searches a tree for file names and tells which of the files that it found to go to.
#pragma once

#include "platform/gui/Form.h"
#include "platform/gui/ListView.h"
#include "shell/files/FileSearch.h"

#include <QLineEdit>

class TFindFileForm : public TForm {
public:
    TFindFileForm();

    // Searches from the current directory. Go to file accepts the dialog, with the file to go to here:
    std::string Chosen;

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
