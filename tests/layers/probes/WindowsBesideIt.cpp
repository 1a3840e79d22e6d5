// As if from platform/: a path from beside the file.
#include "gui/Programs.h"
