// Offers every input to each reader of the library. Each must end with a picture or a message.
#include "platform/UserInterface.h"
#include "viewer/pictavo/Pictavo.h"
#include "viewer/pictavo/PictavoGraphic.h"
#include "viewer/pictavo/readers/PNG.h"

#include <algorithm>

#include <zlib.h>

namespace {

class TIndifferentUser : public TUserInterface {
    TAnswer MessageBox(const TMessage&) override { return TAnswer::Ok; }
};

// Otherwise hardly a mutation would get past the checksum of its chunk.
void MendPNGChecksums(TByteArray& file) {
    TByteReader chunks(file, std::endian::big);
    chunks.Skip(8);
    for (;;) {
        const auto checked = chunks.Bytes(chunks.U32() + std::uint64_t{4});
        const auto checksum = crc32_z(0, checked.data(), checked.size());
        chunks.Skip(4);
        for (std::size_t byte = 0; byte < 4; ++byte)
            file[chunks.Position() - 1 - byte] = checksum >> 8 * byte;
        if (chunks.Left() < 12)
            return;
    }
}

// Pictures that are allowed but large show nothing that small ones do not, and take far longer.
bool WorthLoading(const TImageProperties& image) {
    return std::uint64_t{image.Width} * image.Height <= 768 * 512 ||
           !CheckedProduct({image.BytesPerRow(), image.Height}, TBitmap::MaxPixelBytes);
}

void Load(TGraphicClass graphicClass, TByteArray file) try {
    if (graphicClass == ClassOf<TPNGGraphic>)
        MendPNGChecksums(file);
    const auto graphic = graphicClass();
    auto& reader = dynamic_cast<TPictavoGraphic&>(*graphic);
    if (!reader.ReadImageInfo(file) || !WorthLoading(reader.ImageInfo))
        return;
    reader.LoadFromStream(file);
    if (!reader.Empty())
        reader.RowColors(reader.Height() - 1);
} catch (const Exception&) {
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static TIndifferentUser user;
    // Without the classes of the platform, the library registers only its own readers.
    static const TPictavo library;
    static const auto readers = [] {
        std::vector<TGraphicClass> classes;
        for (const auto& entry : library.FileFormatList.Extensions())
            if (std::ranges::find(classes, entry.GraphicClass) == classes.end())
                classes.push_back(entry.GraphicClass);
        return classes;
    }();
    for (const auto graphicClass : readers)
        Load(graphicClass, {data, data + size});
    return 0;
}
