// As if from zip/: a climb out of the folder.
#include "../platform/gui/Programs.h"
