// A file of probe_low: a link in its own folder to a header of the layer above.
#include "Link.h"
