// Allowed only in the codecs that call libjpeg.
#include <cstdio>

#include <jpeglib.h>
