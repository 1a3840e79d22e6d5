// Loads a picture as the viewer does and, when asked, writes its colours as a binary PPM to a file, a pipe or
// a character device.
#include "platform/Files.h"
#include "platform/PendingFile.h"
#include "platform/Text.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/WindowsBitmap.h"
#include "tools/driver/Driver.h"
#include "viewer/pictavo/Pictavo.h"

#include <dlfcn.h>

namespace {

template <TGraphicClass TPlatformClasses::*Class>
std::unique_ptr<TGraphic> FromQtModule() {
    auto* module = dlopen((ProgramDirectory() + "libqtgraphics.so").c_str(), RTLD_LAZY);
    const auto* classes = module ? dlsym(module, "QtGraphicClasses") : nullptr;
    if (!classes)
        throw Exception(dlerror());
    return (static_cast<const TPlatformClasses*>(classes)->*Class)();
}

constexpr TPlatformClasses QtClasses{
    .Bitmap = ClassOf<TWindowsBitmap>,
    .Icon = FromQtModule<&TPlatformClasses::Icon>,
    .Metafile = FromQtModule<&TPlatformClasses::Metafile>,
    .JPEGImage = FromQtModule<&TPlatformClasses::JPEGImage>,
};

void WritePPM(const TBitmap& bitmap, const std::string& fileName) {
    static_assert(sizeof(TRGB) == 3);
    // Written through a link, which stays, and straight into a pipe or device such as /dev/stdout.
    TPendingFile output(RealPath(fileName).value_or(fileName), 0666, TStreamTarget::WrittenTo);
    output.Stream.WriteBuffer(BytesOf(Format("P6\n%d %d\n255\n", bitmap.Width(), bitmap.Height())));
    for (int row = 0; row < bitmap.Height(); ++row) {
        const auto colors = bitmap.RowColors(row);
        output.Stream.WriteBuffer({reinterpret_cast<const std::uint8_t*>(colors.data()), 3 * colors.size()});
    }
    if (!output.Commit())
        throw EWriteError();
}

} // namespace

int main(int argc, char** argv) {
    return RunDriver(argc, argv, "Usage: imagedriver FILE [OUT.ppm]", [](TArguments arguments) {
        if (arguments.empty() || arguments.size() > 2)
            throw EUsage();
        const TPictavo library(QtClasses);
        const auto picture = LoadPicture(arguments[0]);
        if (arguments.size() == 2)
            WritePPM(dynamic_cast<const TBitmap&>(*picture.Graphic), arguments[1]);
    });
}
