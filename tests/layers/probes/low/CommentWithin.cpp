// A file of probe_low: a comment between the # and the directive.
// clang-format off
#/**/include "../high/High.h"
