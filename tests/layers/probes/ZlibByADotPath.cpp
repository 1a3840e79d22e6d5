// zlib's header by a path that is not its name.
#include <./zlib.h>
