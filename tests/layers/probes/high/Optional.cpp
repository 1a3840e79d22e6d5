// A file of probe_high: a header of the layer below that takes one of probe_high where it can.
#include "tests/layers/probes/low/Optional.h"
