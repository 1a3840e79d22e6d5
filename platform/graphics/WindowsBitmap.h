// Bitmaps of Windows and OS/2: every header from the 12 bytes of OS/2 1.x through the 124 of Windows' fifth,
// at 1, 2, 4, 8, 16, 24 and 32 bits to the pixel, uncompressed, run-length encoded or with colour masks.
// Damage raises EInvalidGraphic, and so does a size that the file's bytes could not fill.
#pragma once

#include "platform/graphics/Bitmap.h"

#include <optional>

// A bitmap file, or a bare device-independent bitmap as a .dib may hold it without the file's header.
class TWindowsBitmap : public TBitmap {
public:
    void LoadFromStream(TBytes stream) override;
};

// A device-independent bitmap as a drawing holds it: the header, its colour masks and palette, and then the
// pixels, unless they are given apart. A picture of more than maxBytes at 32 bits to the pixel is refused.
void ReadDIB(TBitmap& bitmap, TBytes dib, std::optional<TBytes> pixels, std::uint64_t maxBytes);
