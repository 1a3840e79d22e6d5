// A file of probe_low: the digraph of #.
// clang-format off
%:include "../high/High.h"
