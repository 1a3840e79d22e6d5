#include "zip/codecs/HuffmanCode.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

using TLengthCounts = std::array<unsigned, LongestCode + 1>;

// The frequency above and the symbol below, so that leaves sort as plain numbers.
using TLeaf = std::uint32_t;

std::vector<TLeaf> SortedLeaves(std::span<const std::uint16_t> frequencies) {
    std::vector<TLeaf> leaves;
    leaves.reserve(frequencies.size());
    for (TLeaf symbol = 0; symbol < frequencies.size(); ++symbol)
        if (frequencies[symbol] > 0)
            leaves.push_back(TLeaf{frequencies[symbol]} << 16 | symbol);
    for (TLeaf symbol = 0; leaves.size() < 2; ++symbol)
        if (frequencies[symbol] == 0)
            leaves.push_back(symbol);
    std::ranges::sort(leaves);
    return leaves;
}

// Builds the tree and tells how many leaves it has at each depth; deeper ones count as at the limit.
TLengthCounts CountDepths(const std::vector<TLeaf>& leaves, unsigned limit) {
    struct TNode {
        unsigned Weight;
        std::size_t Parent;
        unsigned Depth;
    };
    std::vector<TNode> nodes(2 * leaves.size() - 1);
    for (std::size_t i = 0; i < leaves.size(); ++i)
        nodes[i].Weight = leaves[i] >> 16;

    // Inner nodes come into being in the order of their weights, so the lightest node left is always the
    // next leaf or the next inner node. On a tie the leaf goes first, which keeps the tree shallow.
    for (std::size_t leaf = 0, inner = leaves.size(), parent = inner; parent < nodes.size(); ++parent) {
        for (int child = 0; child < 2; ++child) {
            const bool takeLeaf =
                leaf < leaves.size() && (inner == parent || nodes[leaf].Weight <= nodes[inner].Weight);
            auto& node = nodes[takeLeaf ? leaf++ : inner++];
            node.Parent = parent;
            nodes[parent].Weight += node.Weight;
        }
    }

    TLengthCounts counts{};
    for (auto i = nodes.size() - 1; i-- > 0;) {
        nodes[i].Depth = nodes[nodes[i].Parent].Depth + 1;
        if (i < leaves.size())
            ++counts[std::min(nodes[i].Depth, limit)];
    }
    return counts;
}

// Codes cut to the limit need more room than there is. Each step moves the deepest leaf above the limit
// one level down, and gives it one of them as a brother.
void MakeRoomForCutCodes(TLengthCounts& counts, unsigned limit) {
    unsigned needed = 0;
    for (unsigned length = 1; length <= limit; ++length)
        needed += counts[length] << (limit - length);
    for (; needed > 1U << limit; --needed) {
        auto length = limit - 1;
        while (counts[length] == 0)
            --length;
        --counts[length];
        counts[length + 1] += 2;
        --counts[limit];
    }
}

} // namespace

THuffmanCode::THuffmanCode(TBytes lengths) {
    std::ranges::copy(lengths, Lengths.begin());
    AssignCodes(lengths.size());
}

THuffmanCode::THuffmanCode(std::span<const std::uint16_t> frequencies, unsigned longest) {
    const auto leaves = SortedLeaves(frequencies);
    auto counts = CountDepths(leaves, longest);
    MakeRoomForCutCodes(counts, longest);
    for (auto length = longest; const auto leaf : leaves) {
        while (counts[length] == 0)
            --length;
        --counts[length];
        Lengths[leaf & 0xFFFF] = length;
    }
    AssignCodes(frequencies.size());
}

TBytes THuffmanCode::UsedLengths() const {
    auto count = Lengths.size();
    while (Lengths[count - 1] == 0)
        --count;
    return {Lengths.data(), count};
}

std::size_t THuffmanCode::CostOf(std::span<const std::uint16_t> frequencies) const {
    return std::inner_product(frequencies.begin(), frequencies.end(), Lengths.begin(), 0U);
}

void THuffmanCode::AssignCodes(std::size_t symbols) {
    TCanonicalCode codes({Lengths.data(), symbols});
    for (std::size_t symbol = 0; symbol < symbols; ++symbol)
        if (Lengths[symbol] > 0)
            Codes[symbol] = codes.Next(Lengths[symbol]);
}
