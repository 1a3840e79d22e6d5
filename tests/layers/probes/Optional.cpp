// As a file of either layer: a header of probe_low that takes one of probe_high where it can.
#include "tests/layers/probes/low/Optional.h"
