// Inflate: the stored, fixed and dynamic blocks of deflate, the method of nearly every entry, and the copy of
// a stored entry. The inner loop is shaped around one refill of the bit buffer, which leaves 56 bits: two
// literal codes take 30 of them at most, and a whole match (length code, extra bits, distance code, extra
// bits) 48, so a turn decodes up to two literals and refills only before a match that follows a literal.
// A match may overlap the bytes that it repeats, which the output window's copy allows for.

#include "zip/Errors.h"
#include "zip/codecs/DecodeTable.h"
#include "zip/codecs/Decoders.h"
#include "zip/codecs/DeflateFormat.h"

#include <algorithm>

namespace {

// From the first symbol on come the ranges, and then the symbols that must not be used.
template <std::size_t Symbols>
constexpr auto Meanings(std::size_t first, std::span<const TValueRange> ranges) {
    auto meanings = Literals<Symbols>();
    for (std::size_t i = 0; first + i < Symbols; ++i)
        meanings[first + i] = i < ranges.size() ? TDecoded{ranges[i].Base, ranges[i].ExtraBits}
                                                : TDecoded{0, TDecoded::Invalid};
    return meanings;
}

constexpr auto DistanceMeanings = Meanings<FixedDistanceLengths.size()>(0, DistanceRanges);
constexpr auto LiteralMeanings = [] {
    auto meanings = Meanings<FixedLiteralLengths.size()>(FirstLengthSymbol, LengthRanges);
    meanings[EndOfBlockSymbol].Kind = TDecoded::EndOfBlock;
    return meanings;
}();

struct TBlockCodes {
    TBlockCodes(TBytes literalLengths, TBytes distanceLengths)
        : Literal(literalLengths, LiteralMeanings), Distance(distanceLengths, DistanceMeanings) {}

    TDecodeTable<LiteralMeanings.size(), 10> Literal;
    TDecodeTable<DistanceMeanings.size(), 8> Distance;
};

void CopyBytes(TBitReader& input, TOutputWindow& output, std::uint32_t count) {
    while (count > 0) {
        const auto room = output.Append(count);
        input.TakeBytes(room);
        count -= room.size();
    }
}

class TInflater {
public:
    TInflater(TBitReader input, TOutputWindow output) : Input(input), Output(output) {}

    void Run() {
        for (bool last = false; !last;) {
            last = Input.TakeBits(1) == 1;
            DecodeBlock(static_cast<TBlockType>(Input.TakeBits(2)));
        }
        Output.FlushWindow();
    }

private:
    void DecodeBlock(TBlockType type) {
        try {
            if (type == TBlockType::Stored)
                DecodeStoredBlock();
            else if (type == TBlockType::Fixed)
                DecodeFixedBlock();
            else if (type == TBlockType::Dynamic)
                DecodeDynamicBlock();
            else
                throw EBadData();
        } catch (const EFatalUnzipError&) {
            throw EBadData(); // a block that runs off the archive costs this entry, not the run
        }
    }

    void DecodeStoredBlock() {
        Input.AlignToByte();
        const auto length = Input.TakeBits(16);
        if ((length ^ Input.TakeBits(16)) != 0xFFFF)
            throw EBadData();
        CopyBytes(Input, Output, length);
    }

    void DecodeFixedBlock() {
        static const TBlockCodes fixed(FixedLiteralLengths, FixedDistanceLengths);
        DecodeSymbols(fixed);
    }

    void DecodeDynamicBlock() {
        const auto literalCount = FirstLengthSymbol + Input.TakeBits(5);
        const auto distanceCount = 1 + Input.TakeBits(5);
        if (literalCount > LiteralSymbols || distanceCount > DistanceSymbols)
            throw EBadData();

        std::array<std::uint8_t, LiteralSymbols + DistanceSymbols> buffer;
        const auto lengths = std::span(buffer).first(literalCount + distanceCount);
        ReadCodeLengths(lengths);
        DecodeSymbols(TBlockCodes(lengths.first(literalCount), lengths.last(distanceCount)));
    }

    void ReadCodeLengths(std::span<std::uint8_t> lengths) {
        std::array<std::uint8_t, CodeLengthSymbols> ownLengths{};
        for (const auto symbol : std::span(CodeLengthOrder).first(4 + Input.TakeBits(4)))
            ownLengths[symbol] = Input.TakeBits(3);
        const TDecodeTable<CodeLengthSymbols, 7> table(ownLengths, Literals<CodeLengthSymbols>());

        for (std::uint8_t length = 0; !lengths.empty();) {
            Input.RefillBits();
            const auto symbol = table.Decode(Input);
            std::size_t count = 1;
            if (symbol.Value < RepeatPrevious) {
                length = symbol.Value;
            } else {
                length = symbol.Value == RepeatPrevious ? length : 0;
                count = RunRange(symbol.Value).Base + Input.DropBits(RunRange(symbol.Value).ExtraBits);
            }
            if (symbol.Kind == TDecoded::Invalid || count > lengths.size())
                throw EBadData();
            std::ranges::fill(lengths.first(count), length);
            lengths = lengths.subspan(count);
        }
    }

    void DecodeSymbols(const TBlockCodes& codes) {
        // As members, these would have to be loaded again after every byte that is stored.
        auto input = Input;
        auto output = Output;
        for (;;) {
            output.MakeRoom();
            input.RefillBits(); // a match takes 48 bits at most
            auto symbol = codes.Literal.Decode(input);
            if (symbol.Kind == TDecoded::Literal) {
                output.PutOutByte(symbol.Value);
                symbol = codes.Literal.Decode(input);
                if (symbol.Kind == TDecoded::Literal) {
                    output.PutOutByte(symbol.Value);
                    continue;
                }
                input.RefillBits();
            }
            if (symbol.Kind > TDecoded::MostExtraBits) [[unlikely]] {
                if (symbol.Kind == TDecoded::EndOfBlock)
                    break;
                throw EBadData();
            }
            const auto length = symbol.Value + input.DropBits(symbol.Kind);
            symbol = codes.Distance.Decode(input);
            if (symbol.Kind > TDecoded::MostExtraBits)
                throw EBadData();
            output.CopyMatch(symbol.Value + input.DropBits(symbol.Kind), length);
        }
        Input = input;
        Output = output;
    }

    TBitReader Input;
    TOutputWindow Output;
};

} // namespace

void Inflate(TBitReader input, TOutputWindow output) {
    TInflater(input, output).Run();
}

void UnStore(TBitReader input, TOutputWindow output, std::uint32_t size) {
    CopyBytes(input, output, size);
    output.FlushWindow();
}
