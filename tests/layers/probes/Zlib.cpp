// Allowed only in the codecs that call zlib.
#include <zlib.h>
