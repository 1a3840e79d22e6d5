// The help window. The application's help file is HTML in which each topic begins with an anchor named by
// its context number; what stands before the first anchor is the contents page.
// Both functions raise EFOpenError when the file is missing.
#pragma once

#include <string>

class QWidget;

// The program's help file, which it names when it starts.
inline std::string HelpFile;

// As the child of the window in front (FrontWindow), the help window takes input even while that is a modal
// dialog, and goes when that does.
void ShowHelpContents(QWidget* front);
void ShowHelpTopic(int context, QWidget* front);
