#include "zip/codecs/BlockWriter.h"

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

namespace {

constexpr unsigned LongestSymbolCode = 15, LongestLengthCode = 7;

std::size_t ExtraBitsOf(std::span<const std::uint16_t> counts, std::span<const TValueRange> ranges) {
    std::size_t bits = 0;
    for (std::size_t i = 0; i < ranges.size(); ++i)
        bits += counts[i] * ranges[i].ExtraBits;
    return bits;
}

// What a dynamic block sends before its symbols: the lengths of their codes, themselves coded.
class TDynamicHeader {
public:
    TDynamicHeader(TBytes literalLengths, TBytes distanceLengths) {
        AddRuns(literalLengths);
        AddRuns(distanceLengths);
        const THuffmanCode code(Counts, LongestLengthCode);
        auto sent = CodeLengthOrder.size();
        while (sent > 4 && code.Lengths[CodeLengthOrder[sent - 1]] == 0)
            --sent;

        Fields.reserve(3 + sent + 2 * Runs.size());
        AddField(literalLengths.size() - FirstLengthSymbol, 5);
        AddField(distanceLengths.size() - 1, 5);
        AddField(sent - 4, 4);
        for (const auto symbol : std::span(CodeLengthOrder).first(sent))
            AddField(code.Lengths[symbol], 3);
        for (const auto [symbol, count] : Runs) {
            AddField(code.Codes[symbol], code.Lengths[symbol]);
            if (symbol >= RepeatPrevious)
                AddField(count - RunRange(symbol).Base, RunRange(symbol).ExtraBits);
        }
    }

    std::size_t Bits = 0;

    void Send(TBitWriter& output) const {
        for (const auto [value, width] : Fields)
            output.Put(value, width);
    }

private:
    struct TRun {
        unsigned Symbol, Count;
    };
    struct TField {
        unsigned Value, Width;
    };

    void AddRuns(TBytes lengths) {
        for (int previous = -1; !lengths.empty();) {
            const auto length = lengths.front();
            const std::size_t longest = length == 0 ? 138 : length == previous ? 6 : 1;
            unsigned count = 1;
            while (count < std::min(longest, lengths.size()) && lengths[count] == length)
                ++count;

            const auto zeros = count < RunRange(ManyZeros).Base ? FewZeros : ManyZeros;
            const auto run = count < 3 ? TRun{length, 1} : TRun{length == 0 ? zeros : RepeatPrevious, count};
            Runs.push_back(run);
            ++Counts[run.Symbol];
            lengths = lengths.subspan(run.Count);
            previous = length;
        }
    }

    void AddField(unsigned value, unsigned width) {
        Fields.push_back({value, width});
        Bits += width;
    }

    std::vector<TRun> Runs;
    std::array<std::uint16_t, CodeLengthSymbols> Counts{};
    std::vector<TField> Fields;
};

} // namespace

constexpr std::array<std::uint8_t, MaxMatch + 1> TBlockWriter::LengthCodes = [] {
    std::array<std::uint8_t, MaxMatch + 1> codes{};
    for (std::uint8_t code = 0; const auto range : LengthRanges)
        std::fill(codes.begin() + range.Base, codes.end(), code++);
    return codes;
}();

void TBlockWriter::Start(TSink sink) {
    Sink = std::move(sink);
    Output = {OutputBuffer.data()};
    IsFirstBlock = true;
    StartBlock();
}

bool TBlockWriter::IsWorthEnding(std::size_t inputBytes) const {
    const std::size_t matches = std::reduce(DistanceCounts.begin(), DistanceCounts.end());
    const auto estimatedBits = 8 * SymbolCount + 5 * matches + ExtraBitsOf(DistanceCounts, DistanceRanges);
    return matches < SymbolCount / 2 && estimatedBits / 8 < inputBytes / 2;
}

void TBlockWriter::CloseBlock(std::optional<TBytes> data, bool last) {
    static const THuffmanCode fixedLiterals(FixedLiteralLengths);
    static const THuffmanCode fixedDistances(FixedDistanceLengths);
    const THuffmanCode literals(LiteralCounts, LongestSymbolCode);
    const THuffmanCode distances(DistanceCounts, LongestSymbolCode);
    const TDynamicHeader header(literals.UsedLengths(), distances.UsedLengths());

    const auto bytesOf = [](std::size_t bits) { return (3 + bits + 7) / 8; };
    const auto fixedSize = bytesOf(SymbolBits(fixedLiterals, fixedDistances));
    const auto codedSize = std::min(fixedSize, bytesOf(header.Bits + SymbolBits(literals, distances)));

    if (IsFirstBlock)
        IsText = LooksLikeText();
    IsStored = IsFirstBlock && last && data && data->size() <= codedSize;
    if (IsStored) {
        Sink(*data);
    } else if (data && data->size() + 4 <= codedSize && data->size() <= UINT16_MAX) {
        SendBlockType(TBlockType::Stored, last);
        SendStored(*data);
    } else if (fixedSize == codedSize) {
        SendBlockType(TBlockType::Fixed, last);
        SendSymbols(fixedLiterals, fixedDistances);
    } else {
        SendBlockType(TBlockType::Dynamic, last);
        header.Send(Output);
        SendSymbols(literals, distances);
    }
    if (last)
        Output.PadToByte();
    FlushOutput();
    IsFirstBlock = false;
    StartBlock();
}

void TBlockWriter::StartBlock() {
    SymbolCount = 0;
    LiteralCounts = {};
    DistanceCounts = {};
    LiteralCounts[EndOfBlockSymbol] = 1;
}

bool TBlockWriter::LooksLikeText() const {
    const auto count = [this](int from, int to) {
        return std::reduce(&LiteralCounts[from], &LiteralCounts[to]);
    };
    return count(0, 7) + count(128, 256) <= count(7, 128) / 4;
}

std::size_t TBlockWriter::SymbolBits(const THuffmanCode& literals, const THuffmanCode& distances) const {
    return literals.CostOf(LiteralCounts) + distances.CostOf(DistanceCounts) +
           ExtraBitsOf(std::span(LiteralCounts).subspan(FirstLengthSymbol), LengthRanges) +
           ExtraBitsOf(DistanceCounts, DistanceRanges);
}

void TBlockWriter::SendBlockType(TBlockType type, bool last) {
    Output.Put(static_cast<unsigned>(type) << 1 | (last ? 1 : 0), 3);
}

void TBlockWriter::SendStored(TBytes data) {
    Output.PadToByte();
    Output.Put(data.size(), 16);
    Output.Put(data.size() ^ 0xFFFF, 16);
    FlushOutput();
    Sink(data);
}

void TBlockWriter::SendSymbols(const THuffmanCode& literals, const THuffmanCode& distances) {
    auto output = Output;
    const auto addCode = [&output](const THuffmanCode& code, unsigned symbol) {
        output.Add(code.Codes[symbol], code.Lengths[symbol]);
    };
    const auto addExtraBits = [&output](TValueRange range, unsigned value) {
        output.Add(value - range.Base, range.ExtraBits);
    };
    for (const auto [value, distance] : std::span(Symbols).first(SymbolCount)) {
        if (distance == 0) {
            addCode(literals, value);
        } else {
            const unsigned lengthCode = LengthCodes[value];
            const unsigned distanceCode = DistanceCode(distance);
            addCode(literals, FirstLengthSymbol + lengthCode);
            addExtraBits(LengthRanges[lengthCode], value);
            addCode(distances, distanceCode);
            addExtraBits(DistanceRanges[distanceCode], distance);
        }
        output.Store();
    }
    addCode(literals, EndOfBlockSymbol);
    output.Store();
    Output = output;
}

void TBlockWriter::FlushOutput() {
    const auto* const end = std::exchange(Output.Next, OutputBuffer.data());
    if (end > OutputBuffer.data())
        Sink({OutputBuffer.data(), end});
}
