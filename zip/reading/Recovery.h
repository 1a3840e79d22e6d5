// The recovery scan, which finds the entries of an archive whose central directory is damaged or gone.
#pragma once

#include "zip/records/SortedZip.h"

#include <functional>

// What the scan needs of the reader.
struct TScanContext {
    std::string ZipName; // a self-extractor is told by its extension
    std::function<void()> ProcessMessages;
};

// Goes from the first local header to each next one, and leaves the stream where there is none.
// Raises EBadZipFile when there is no first.
TSortedZip RebuildFromLocalHeaders(const TScanContext& context, TStream& archive);
