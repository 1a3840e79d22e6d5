#include "zip/codecs/Deflate.h"

namespace {

constexpr std::uint16_t BestFlag = 2, FastFlag = 4;
constexpr std::size_t FarthestShortMatch = 4096; // beyond it, three literals are cheaper
constexpr std::size_t SymbolsBetweenEstimates = 4096;

} // namespace

TDeflater::TResult TDeflater::Deflate(int level, TMatchFinder::TSource source, TBlockWriter::TSink sink) {
    static constexpr std::array<TLevel, 9> levels{{
        {4, 4, 8, 4},
        {4, 5, 16, 8},
        {4, 6, 32, 32},
        {4, 4, 16, 16},
        {8, 16, 32, 32},
        {8, 16, 128, 128},
        {8, 32, 128, 256},
        {32, 128, 258, 1024},
        {32, 258, 258, 4096},
    }};
    Block.Start(std::move(sink));
    Finder.Start(std::move(source));
    BlockStart = 0;
    EndsBlocksEarly = level >= 3;

    if (level <= 3)
        ParseGreedily(levels.at(level - 1));
    else
        ParseLazily(levels.at(level - 1));
    CloseBlock(Finder.Data().size(), true);

    const std::uint16_t flags = level <= 2 ? FastFlag : level >= 8 ? BestFlag : 0;
    return {.LevelFlags = flags, .IsText = Block.IsText, .IsStored = Block.IsStored};
}

// Takes every match as it comes. The positions inside one longer than Lazy are not worth inserting.
void TDeflater::ParseGreedily(TLevel level) {
    for (auto position = Refilled(0); position < Finder.Data().size(); position = Refilled(position)) {
        const auto match = Finder.FindMatch(position, Finder.Insert(position), {}, level.Chain, level.Nice);
        if (match.Length < MinMatch) {
            Block.AddLiteral(Finder.Data()[position++]);
        } else {
            Block.AddMatch(match.Length, match.Distance);
            if (match.Length <= level.Lazy)
                InsertBetween(position + 1, position + match.Length);
            position += match.Length;
        }
        CloseBlockIfDue(position);
    }
}

// Takes a match only when the next position has no longer one.
void TDeflater::ParseLazily(TLevel level) {
    const auto betterThan = [&](TMatch best, std::size_t position) {
        const auto candidates = Finder.Insert(position);
        if (best.Length >= level.Lazy)
            return best;
        const auto tries = best.Length >= level.Good ? level.Chain / 4 : level.Chain;
        const auto match = Finder.FindMatch(position, candidates, best, tries, level.Nice);
        return match.Length == MinMatch && match.Distance > FarthestShortMatch ? best : match;
    };

    TMatch waiting; // found at the byte before the position
    bool isWaiting = false;
    auto position = Refilled(0);
    for (; position < Finder.Data().size(); position = Refilled(position)) {
        const auto match = betterThan(waiting, position);
        if (waiting.Length >= MinMatch && match.Length == waiting.Length) {
            Block.AddMatch(waiting.Length, waiting.Distance);
            InsertBetween(position + 1, position - 1 + waiting.Length);
            position += waiting.Length - 1;
            waiting = {};
            isWaiting = false;
            CloseBlockIfDue(position);
            continue;
        }
        if (isWaiting) {
            Block.AddLiteral(Finder.Data()[position - 1]);
            CloseBlockIfDue(position);
        }
        waiting = match;
        isWaiting = true;
        ++position;
    }
    if (isWaiting)
        Block.AddLiteral(Finder.Data()[position - 1]);
}

inline void TDeflater::InsertBetween(std::size_t from, std::size_t to) {
    for (; from < to; ++from)
        Finder.Insert(from);
}

// Gives the position's place after the window has slid.
inline std::size_t TDeflater::Refilled(std::size_t position) {
    if (!Finder.NeedsRefill(position)) [[likely]]
        return position;
    const auto slid = Finder.Refill(position);
    BlockStart -= static_cast<std::ptrdiff_t>(slid);
    return position - slid;
}

inline void TDeflater::CloseBlockIfDue(std::size_t position) {
    const bool estimate = Block.Size() % SymbolsBetweenEstimates == 0 && EndsBlocksEarly;
    if (Block.Size() == TBlockWriter::MostSymbols || (estimate && Block.IsWorthEnding(position - BlockStart)))
        CloseBlock(position, false);
}

void TDeflater::CloseBlock(std::size_t position, bool last) {
    const auto data = Finder.Data().first(position);
    Block.CloseBlock(BlockStart >= 0 ? std::optional(data.subspan(BlockStart)) : std::nullopt, last);
    BlockStart = static_cast<std::ptrdiff_t>(position);
}
