#include "platform/graphics/ZeroedBytes.h"

#include "platform/Exceptions.h"

#include <algorithm>

#include <sys/mman.h>

namespace {

constexpr std::size_t HugePage = 2 << 20;

} // namespace

void AdviseHugePages(void* start, std::size_t size) {
    if (std::align(HugePage, HugePage, start, size))
        madvise(start, size - size % HugePage, MADV_HUGEPAGE);
}

TZeroedBytes::TZeroedBytes(std::size_t size) {
    // Taking a large block's pages one by one takes longer than decoding a simple format into it, so it is
    // laid on huge pages, whose boundaries it needs room to meet.
    const bool large = size >= HugePage;
    auto room = large ? size + 2 * HugePage : std::max<std::size_t>(size, 1);
    void* start = std::calloc(room, 1);
    if (!start)
        throw Exception("Out of memory");
    Block.reset(start);
    if (large) {
        AdviseHugePages(start, room);
        std::align(HugePage, size, start, room);
    }
    Content = {static_cast<std::uint8_t*>(start), size};
}
