// A file of probe_low: a file of the layer, neither a .h nor a .cpp, that climbs out of its folder.
#include "tests/layers/probes/low/Climb.inc"
