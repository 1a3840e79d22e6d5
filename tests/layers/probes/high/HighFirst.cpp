// A file of probe_high: its own header, and then one of the layer below that includes that header too.
#include "tests/layers/probes/high/High.h"
#include "tests/layers/probes/low/Hidden.h"
