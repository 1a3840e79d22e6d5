// As if from shell/files/: a climb out of two folders.
#include "../../platform/gui/Programs.h"
