// The players of the two kinds of metafile. A file that is cut short or malformed raises EReadError or
// EInvalidMetafile.
#pragma once

#include "platform/ByteReader.h"
#include "platform/gui/pictures/metafile/Drawing.h"

bool IsEMF(TBytes file);

TDrawing PlayEMF(TBytes file);
TDrawing PlayWMF(TBytes file);
