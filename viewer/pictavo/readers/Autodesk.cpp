#include "viewer/pictavo/readers/Autodesk.h"

bool TAutodeskGraphic::ReadHeader() {
    TByteReader header(Stream.Bytes(32));
    if (header.U16() != 0x9119)
        return false;
    ImageInfo.Width = header.U16();
    ImageInfo.Height = header.U16();
    ImageInfo.ColorModel = cmIndexed;
    ImageInfo.BitsPerSample = 8;
    ImageInfo.SamplesPerPixel = 1;
    ImageInfo.Compression = icNone;
    return true;
}

void TAutodeskGraphic::ReadImage() {
    SetUpBitmap();
    const auto sixBits = [this] { return static_cast<std::uint8_t>(Stream.U8() << 2); };
    Palette.resize(256);
    for (auto& color : Palette)
        color = {sixBits(), sixBits(), sixBits()};
    TransferInterleaved(Stream.Bytes(Stream.Left()), ImageInfo.Width);
}
