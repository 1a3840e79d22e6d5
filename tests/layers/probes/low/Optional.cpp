// A file of probe_low: a header of its own layer that takes one of probe_high where it can.
#include "tests/layers/probes/low/Optional.h"
