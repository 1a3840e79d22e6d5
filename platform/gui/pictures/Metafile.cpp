#include "platform/gui/pictures/Metafile.h"

#include "platform/gui/pictures/QtImages.h"
#include "platform/gui/pictures/metafile/Players.h"

#include <QGuiApplication>

#include <array>
#include <memory>

namespace {

// Qt has fonts only while there is an application. A program without windows gets one that needs no display.
class TFontAccess {
public:
    TFontAccess() {
        if (!QCoreApplication::instance())
            Application =
                std::make_unique<QGuiApplication>(ArgumentCount, const_cast<char**>(Arguments.data()));
    }

private:
    int ArgumentCount = 3;
    std::array<const char*, 4> Arguments{"metafile", "-platform", "offscreen", nullptr};
    std::unique_ptr<QGuiApplication> Application;
};

TDrawing Play(TBytes file) {
    try {
        return IsEMF(file) ? PlayEMF(file) : PlayWMF(file);
    } catch (const EReadError&) {
        throw EInvalidMetafile();
    }
}

} // namespace

void TMetafile::LoadFromStream(TBytes stream) {
    const TFontAccess fonts;
    // A drawing has no pixels of its own, so it can use all that a fine screen offers.
    AssignImage(*this, Play(stream).Render(qGuiApp->devicePixelRatio()));
}
