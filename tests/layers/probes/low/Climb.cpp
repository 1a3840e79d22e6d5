// A file of probe_low: a path that climbs out of the folder and back in.
#include "../../probes/high/High.h"
