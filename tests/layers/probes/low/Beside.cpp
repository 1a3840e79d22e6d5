// A file of probe_low: a path from its own folder.
#include "../high/High.h"
