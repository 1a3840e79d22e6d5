// Any bytes must give a picture or a message, whichever of the Qt-backed classes is asked to load them.
#include "platform/gui/pictures/Metafile.h"
#include "platform/gui/pictures/QtGraphics.h"
#include "platform/gui/pictures/QtImages.h"

#include <QGuiApplication>
#include <QThreadPool>

namespace {

template <typename Graphic>
void Load(TBytes file) {
    try {
        Graphic graphic;
        graphic.LoadFromStream(file);
        ToQImage(graphic, QRect(0, graphic.Height() - 1, graphic.Width(), 1));
    } catch (const Exception&) {
        return;
    }
}

} // namespace

// Fontconfig keeps offsets in place of pointers, so what it holds looks lost.
extern "C" const char* __lsan_default_suppressions() { // NOLINT(bugprone-reserved-identifier)
    return "leak:libfontconfig";
}

// One application for the whole run, rather than one for each metafile.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    static const QGuiApplication application(*argc, *argv);
    // Qt draws large scaled pictures on the threads of its pool, which end after half a minute of rest. The
    // leak checker stops every thread to look at their memory, and was seen to crash in its own code while
    // those threads came and went; threads that stay once started spare it that.
    QThreadPool::globalInstance()->setExpiryTimeout(-1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Load<TIcon>({data, size});
    Load<TJPEGImage>({data, size});
    Load<TMetafile>({data, size});
    return 0;
}
