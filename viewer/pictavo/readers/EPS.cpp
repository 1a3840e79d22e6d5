#include "viewer/pictavo/readers/EPS.h"

bool TEPSGraphic::ReadHeader() {
    // PostScript alone has no room for a preview.
    if (TextOf(Stream.Whole()).starts_with("%!PS"))
        RaiseGraphicErrorFmt(SNotSupported, SNoTIFFPreview, "EPS");
    TByteReader header(Stream.Bytes(30));
    if (header.U32() != 0xC6D3D0C5)
        RaiseGraphicErrorFmt(SInvalidImage, "EPS");
    header.Skip(16); // where the PostScript and a metafile lie
    const auto previewOffset = header.U32();
    if (previewOffset == 0) // a metafile preview, or none
        RaiseGraphicErrorFmt(SNotSupported, SNoTIFFPreview, "EPS");
    Stream.Seek(previewOffset);
    // From here on it is a TIFF file, whose offsets count from its own start.
    Stream = TByteReader(Stream.Bytes(Stream.Left()));
    return TTIFFGraphic::ReadHeader();
}
