// A file of probe_low: a line splice within the directive.
// clang-format off
#inc\
lude "../high/High.h"
