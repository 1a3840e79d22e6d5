// A file of probe_low, which names another file as calling zlib: the header of zlib.
#include <zlib.h>
