#include "platform/graphics/ZeroedBytes.h"

#include "platform/Exceptions.h"

#include <algorithm>

#include <sys/mman.h>

TZeroedBytes::TZeroedBytes(std::size_t size) {
    // Taking a large block's pages one by one takes longer than decoding a simple format into it, so it is
    // laid on huge pages, whose boundaries it needs room to meet.
    constexpr std::size_t hugePage = 2 << 20;
    const bool large = size >= hugePage;
    auto room = large ? size + 2 * hugePage : std::max<std::size_t>(size, 1);
    void* start = std::calloc(room, 1);
    if (!start)
        throw Exception("Out of memory");
    Block.reset(start);
    if (large) {
        std::align(hugePage, size, start, room);
        madvise(start, room - room % hugePage, MADV_HUGEPAGE);
    }
    Content = {static_cast<std::uint8_t*>(start), size};
}
