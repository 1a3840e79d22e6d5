#include "platform/graphics/Graphic.h"

#include "platform/Streams.h"
#include "platform/Text.h"
#include "platform/graphics/ZeroedBytes.h"

void TGraphic::LoadFromFile(const std::string& fileName) {
    constexpr std::uint64_t largestFile = std::uint64_t{2} << 30;
    auto file = TFileStream::Open(fileName);
    const auto size = file.Size();
    if (size > largestFile)
        throw EFOpenError("Cannot open file " + VisibleText(fileName) + ": File too large");
    // Read, not mapped: a mapped file that shrinks, or whose disk is pulled, would end the program.
    const TZeroedBytes content(size);
    LoadFromStream(content.Bytes().first(file.Read(content.Bytes())));
}
