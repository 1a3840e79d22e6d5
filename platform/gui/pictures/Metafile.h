// A Windows metafile, plain or enhanced, drawn on white paper when it is loaded. The common drawing records
// are played and the others skipped. No display is needed.
#pragma once

#include "platform/graphics/Bitmap.h"

class TMetafile : public TBitmap {
public:
    void LoadFromStream(TBytes stream) override;
};
