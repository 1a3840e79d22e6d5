// The file of probe_low that its layer names as calling zlib and libjpeg.
#include <cstdio>

#include <jpeglib.h>
#include <zlib.h>
