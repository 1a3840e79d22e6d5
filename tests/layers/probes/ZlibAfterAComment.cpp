// zlib's header after a comment.
// clang-format off
/**/ #include <zlib.h>
