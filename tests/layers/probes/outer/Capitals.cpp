// A file of probe_outer: a header of a layer in its folder, declared in capitals.
#include "tests/layers/probes/outer/capitals/Capitals.h"
