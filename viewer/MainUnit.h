// The viewer's window: one file, as text or as an image.
#pragma once

#include "platform/gui/ImageView.h"
#include "platform/gui/text/TextView.h"
#include "viewer/AboutUnit.h"

#include <QMainWindow>
#include <QScrollArea>
#include <QStackedWidget>

#include <span>

// The words of a name may arrive as separate arguments, since callers need not quote it.
std::string FileNameOf(std::span<const char* const> arguments);

class TMainForm : public QMainWindow {
public:
    // Loads the file, if one is named. A failure is shown in an error box and leaves the window empty.
    explicit TMainForm(std::string viewedFileName);

private:
    void CreateViews();
    void CreateMenus();

    void FormCreate();
    void WinCharMenuClick();
    void DOSCharMenuClick();
    void ImageFileMenuClick();
    void WrapOptionsMenuClick();
    void AboutHelpMenuClick();
    void CloseFileMenuClick();

    void ShowText(std::string_view fontName);
    void ShowView(QWidget* view);
    void CheckViewMenu(QAction* item);

    const std::string ViewedFileName;

    QStackedWidget* Views = nullptr;
    TTextView* RichEdit = nullptr;
    QScrollArea* ScrollBox = nullptr;
    TImage* Image = nullptr;

    QAction* WinCharMenu = nullptr;
    QAction* DOSCharMenu = nullptr;
    QAction* ImageFileMenu = nullptr;
    QAction* WrapOptionsMenu = nullptr;
    QAction* CheckedViewMenu = nullptr; // the last of the first three whose file has loaded

    TAboutForm AboutForm;
};
