#pragma once
// A header that no file of its own layer compiles, reaching up to the layer that uses it.
#include "tests/layers/probes/high/High.h"
