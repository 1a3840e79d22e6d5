// A file of probe_low, which names another file as calling libjpeg: the header of libjpeg.
#include <cstdio>

#include <jpeglib.h>
