// A file of probe_low, with the top of the tree on the include path: a header of the layer above.
#include "tests/layers/probes/high/High.h"
