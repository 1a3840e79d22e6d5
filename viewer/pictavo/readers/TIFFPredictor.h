// TIFF's horizontal differencing, where each sample is stored as the step from the one a pixel before.
#pragma once

#include "platform/graphics/ZeroedBytes.h"
#include "viewer/pictavo/ImageProperties.h"

// Restores one row in place. It has 1 to 4 samples a pixel, of 8 or 16 bits.
void UndoPredictor(TWritableBytes row, const TImageProperties& image);
