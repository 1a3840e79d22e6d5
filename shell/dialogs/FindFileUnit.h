// The dialog that searches a tree for file names and takes a panel to a file that it found.
#pragma once

#include "platform/gui/Form.h"
#include "platform/gui/ListView.h"
#include "shell/files/FileSearch.h"

#include <QLineEdit>

class TFMPanel;

class TFindFileForm : public TForm {
public:
    TFindFileForm();

    // Searches from the current directory; Go to file takes the panel there.
    bool ShowFor(TFMPanel& panel);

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
    TFMPanel* Panel = nullptr; // while shown
};
