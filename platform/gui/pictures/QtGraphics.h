// The graphic classes whose files Qt decodes. None of them needs a display or an application object.
// A file that is not of its class raises EInvalidGraphic.
#pragma once

#include "platform/graphics/Bitmap.h"

// The largest of the file's images, and of those the one with the most colours.
class TIcon : public TBitmap {
public:
    void LoadFromStream(TBytes stream) override;
};

class TJPEGImage : public TBitmap {
public:
    void LoadFromStream(TBytes stream) override;
};
