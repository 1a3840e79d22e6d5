// A file of probe_low that is not its caller: the header of zlib after a comment.
// clang-format off
/**/ #include <zlib.h>
