// The help window. The application's help file is HTML in which each topic begins with an anchor named by
// its context number; what stands before the first anchor is the contents page.
// Both functions raise EFOpenError when the file is missing.
#pragma once

void ShowHelpContents();
void ShowHelpTopic(int context);
