// A file of probe_high: a header of the layer below, by its path from the top.
#include "tests/layers/probes/low/Low.h"
