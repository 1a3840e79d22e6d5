// The five ways in which a PNG row is predicted from its neighbours.
#pragma once

#include "platform/ByteReader.h"
#include "platform/graphics/ZeroedBytes.h"

// Undoes the filter in place; one of an unknown type changes nothing. The rows hold whole pixels of 1, 2, 3,
// 4, 6 or 8 bytes, and the prior row is no shorter than this one.
void ApplyPNGFilter(unsigned filterType, TWritableBytes row, TBytes prior, unsigned bytesPerPixel);
