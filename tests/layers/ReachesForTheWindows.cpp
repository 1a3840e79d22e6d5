// Compiled against a layer that has no windows; it must not find this header.
#include "platform/gui/Programs.h"
