// A file of probe_outer: a header of a layer in its folder, declared with a space before the parenthesis.
#include "tests/layers/probes/outer/spaced/Spaced.h"
