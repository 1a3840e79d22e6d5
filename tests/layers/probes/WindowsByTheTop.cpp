// Compiled against a layer without windows: the compiler must not find this header.
#include "platform/gui/Programs.h"
