// A file of probe_high: a header of the layer below that includes one of this layer.
#include "tests/layers/probes/low/Edge.h"
