// As if from anywhere: a header named by a macro.
#define WINDOWS "platform/gui/Programs.h"
#include WINDOWS
