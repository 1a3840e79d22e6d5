// Compiled against any layer: every layer sees the platform.
#include "platform/Paths.h"
