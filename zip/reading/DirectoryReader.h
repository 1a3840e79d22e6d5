// Reads an archive's directory: from its central records, from the zip configuration file beside it, or
// failing those from its local headers.
#pragma once

#include "zip/UnArkvane.h"

// Also sets the component's multi-disk mode. Raises EIncompleteZip, ENotAZipFile, EBadZipFile, EZipLimit,
// and EListError for more entries than a directory holds.
TArchiveDirectory ReadZipDirectory(TUnArkvane& component, TArchiveInput& archive);
