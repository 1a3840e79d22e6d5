#pragma once
// A header that reaches up to the layer that uses it, which only a unit of that layer compiles, and only
// after the header that it reaches.
#include "tests/layers/probes/high/High.h"
