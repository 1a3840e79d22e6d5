// Any bytes must give a bitmap or a message, as a bitmap file and as the bitmap of a drawing.
#include "platform/graphics/WindowsBitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const TBytes file(data, size);
    // Pictures that are allowed but large show nothing that small ones do not, and take far longer.
    constexpr std::uint64_t largest = 64 << 20;
    try {
        TWindowsBitmap bitmap;
        bitmap.LoadFromStream(file);
        if (bitmap.Height() > 0)
            bitmap.RowColors(bitmap.Height() - 1);
    } catch (const Exception&) {
    }
    try {
        TWindowsBitmap bitmap;
        const auto split = size / 2;
        ReadDIB(bitmap, file.first(split), file.subspan(split), largest);
    } catch (const Exception&) {
    }
    return 0;
}
