#include "platform/graphics/ZeroedBytes.h"

#include "platform/Exceptions.h"

#include <algorithm>

#include <sys/mman.h>

namespace {

// Taking a large block's pages one by one takes longer than decoding a simple format into it.
void AskForHugePages(void* block, std::size_t size) {
    constexpr std::size_t hugePage = 2 << 20;
    if (std::align(hugePage, hugePage, block, size))
        madvise(block, size - size % hugePage, MADV_HUGEPAGE);
}

} // namespace

TZeroedBytes::TZeroedBytes(std::size_t size) : Size(size) {
    Block.reset(static_cast<std::uint8_t*>(std::calloc(std::max<std::size_t>(size, 1), 1)));
    if (!Block)
        throw Exception("Out of memory");
    AskForHugePages(Block.get(), size);
}
