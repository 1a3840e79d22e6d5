// A file of probe_low: a header named by a macro.
#define HIGH "../high/High.h"
#include HIGH
