// Between our bitmaps and Qt's images, and the one way in which Qt's readers are called.
#pragma once

#include "platform/graphics/Bitmap.h"

#include <QImage>

// Of an image with 32 bits to the pixel.
std::span<QRgb> PixelsOf(QImage& image);

// A part of the bitmap as 32-bit ARGB, with its alpha or its transparent colour applied.
QImage ToQImage(const TBitmap& bitmap, const QRect& part);
void AssignImage(TBitmap& bitmap, QImage image);

// Decodes the index-th image of a file in the format of that name, which is never guessed. Gives a null
// image when Qt refuses the file; one of more than TBitmap::MaxPixelBytes is refused with EInvalidGraphic.
QImage ReadImage(TBytes file, const char* format, int index = 0);
