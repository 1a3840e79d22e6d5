#include "viewer/pictavo/readers/CUT.h"

#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Streams.h"
#include "viewer/pictavo/decoders/RunLength.h"

namespace {

constexpr std::size_t BlockSize = 512;
constexpr std::size_t BlocksFor256Colors = 4;
constexpr std::size_t LastIndexAt = 12;
constexpr std::size_t EntriesAt = 40;
constexpr std::size_t EntrySize = 6;

TPalette PaletteOf(TByteReader file) {
    if (file.Size() < BlockSize)
        throw EReadError();
    file.Seek(LastIndexAt);
    TPalette palette(std::min(file.U16() + 1, 256));
    file.Seek(EntriesAt);
    const auto lowByte = [&file] { return static_cast<std::uint8_t>(file.U16()); };
    for (auto& color : palette) {
        // No entry is split over two blocks.
        if (const auto rest = BlockSize - file.Position() % BlockSize; rest < EntrySize)
            file.Skip(rest);
        color = {lowByte(), lowByte(), lowByte()};
    }
    return palette;
}

} // namespace

void TCUTGraphic::LoadFromFile(const std::string& fileName) {
    PaletteFileName = ChangeFileExt(fileName, ".pal");
    if (!FileExists(PaletteFileName)) // such files mostly come from DOS, with their names in capitals
        PaletteFileName = ChangeFileExt(fileName, ".PAL");
    TPictavoGraphic::LoadFromFile(fileName);
}

// The format has no signature, so there is no header to refuse.
bool TCUTGraphic::ReadHeader() {
    ImageInfo.Width = Stream.U16();
    ImageInfo.Height = Stream.U16();
    Stream.Skip(2);
    ImageInfo.ColorModel = cmIndexed;
    ImageInfo.BitsPerSample = 8;
    ImageInfo.SamplesPerPixel = 1;
    ImageInfo.Compression = icRLE;
    return true;
}

void TCUTGraphic::ReadImage() {
    SetUpBitmap();
    LoadCUTPalette();
    TCUTRLEDecoder decoder;
    auto data = Stream.Bytes(Stream.Left());
    TransferRows(TRowOrder::TopDown, [&](std::size_t, TWritableBytes scanLine) {
        data = data.subspan(decoder.Decode(data, scanLine).Used);
    });
}

void TCUTGraphic::LoadCUTPalette() {
    if (!FileExists(PaletteFileName)) {
        Palette = ColorManager.CreateGrayPalette(false);
        return;
    }
    TByteArray blocks(BlocksFor256Colors * BlockSize);
    blocks.resize(TFileStream::Open(PaletteFileName).Read(blocks));
    Palette = PaletteOf(TByteReader(blocks));
}
