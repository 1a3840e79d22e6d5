// A file of probe_low that is not its caller: the header of zlib by a path that is not its name.
#include <./zlib.h>
