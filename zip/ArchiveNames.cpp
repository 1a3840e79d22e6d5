#include "zip/ArchiveNames.h"

#include "platform/Paths.h"
#include "platform/Text.h"

std::string BlockPartName(const std::string& zipName, int part) {
    return ChangeFileExt(zipName, Format(".%03d", part));
}

std::string ZipConfigFileName(const std::string& zipName) {
    return ChangeFileExt(zipName, ".zfc");
}
