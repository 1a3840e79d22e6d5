// As a file of probe_low: a path that climbs out of the folder.
#include "../probes/high/High.h"
