// A file of probe_low: a header in angle brackets, by a path that the build gives.
#include <cstdio>

#include ANGLED
