// The graphic classes that the image library registers but, being without Qt, cannot name itself.
#pragma once

#include "platform/graphics/WindowsBitmap.h"
#include "platform/gui/pictures/Metafile.h"
#include "platform/gui/pictures/QtGraphics.h"
#include "viewer/pictavo/Pictavo.h"

inline constexpr TPlatformClasses PlatformClasses{
    .Bitmap = ClassOf<TWindowsBitmap>,
    .Icon = ClassOf<TIcon>,
    .Metafile = ClassOf<TMetafile>,
    .JPEGImage = ClassOf<TJPEGImage>,
};
