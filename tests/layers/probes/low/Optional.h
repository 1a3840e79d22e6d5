#pragma once
// Takes the header of the layer above wherever the include path holds it.
#if __has_include("tests/layers/probes/high/High.h")
#include "tests/layers/probes/high/High.h"
#endif
