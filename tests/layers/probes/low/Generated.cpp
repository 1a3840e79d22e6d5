// A file of probe_low: a header generated into the build tree that includes one of the layer above.
#include <Generated.h>
