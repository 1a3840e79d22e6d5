#include "viewer/pictavo/readers/EPS.h"

bool TEPSGraphic::ReadHeader() {
    TByteReader header(Stream.Bytes(30));
    if (header.U32() != 0xC6D3D0C5)
        RaiseGraphicErrorFmt(SInvalidImage, "EPS");
    header.Skip(16); // where the PostScript and a metafile lie
    Stream.Seek(header.U32());
    // From here on it is a TIFF file, whose offsets count from its own start.
    Stream = TByteReader(Stream.Bytes(Stream.Left()));
    return TTIFFGraphic::ReadHeader();
}
