// A file of probe_low that is neither a .h nor a .cpp, climbing out of its folder.
#include "../high/High.h"
