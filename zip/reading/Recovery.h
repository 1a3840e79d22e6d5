// The recovery scan, which finds the entries of an archive whose central directory is damaged or gone.
#pragma once

#include "zip/UnArkvane.h"

// Goes from the first local header to each next one, and leaves the stream where there is none.
// Raises EBadZipFile when there is no first.
TSortedZip RebuildFromLocalHeaders(const TUnArkvane& component, TStream& archive);
