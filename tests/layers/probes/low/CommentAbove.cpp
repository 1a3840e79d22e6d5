// A file of probe_low: a comment that began on the line above.
// clang-format off
/* A comment
 */ #include "../high/High.h"
