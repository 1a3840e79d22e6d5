// As a file of probe_low: a path from beside the file.
#include "high/High.h"
