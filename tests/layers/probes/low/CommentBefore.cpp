// A file of probe_low: a comment in front of the directive.
// clang-format off
/**/ #include "../high/High.h"
