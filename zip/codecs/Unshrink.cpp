// Unshrink: method 1, "shrunk". LZW with codes of 9 to 13 bits, in which the encoder says when codes widen
// and when the strings that no other string extends are to be freed, rather than both sides deciding so by
// themselves. A string is found back to front through its prefixes, so it is gathered on a stack and put out
// from there, a byte a step, since a string may be as long as the table has codes.

#include "zip/codecs/Decoders.h"

#include <bitset>
#include <optional>
#include <vector>

namespace {

constexpr unsigned NarrowestCode = 9, WidestCode = 13, CodeCount = 1U << WidestCode;
constexpr unsigned Escape = 256, FirstString = 257;
constexpr unsigned Widen = 1, ClearLeaves = 2;

// LZW in which the encoder says when codes grow wider, and clears only the unused ends of strings.
class TUnshrinker {
public:
    TUnshrinker(TBitReader input, TOutputWindow output) : Input(input), Output(output) { Prefix.fill(Free); }

    void Run() {
        while (const auto code = NextCode()) {
            PutString(*code);
            if (OldCode != Free)
                AddString();
            OldCode = *code;
        }
        Output.FlushWindow();
    }

private:
    static constexpr std::uint16_t Free = 0xFFFF;

    std::optional<unsigned> NextCode() {
        for (;;) {
            const auto code = Input.TakeBits(Width);
            if (Input.EndOfData())
                return std::nullopt;
            if (code != Escape)
                return code;
            const auto command = Input.TakeBits(Width);
            if (command == Widen && ++Width > WidestCode)
                throw EBadData();
            if (command == ClearLeaves)
                ClearLeafCodes();
        }
    }

    void PutString(unsigned code) {
        while (code >= FirstString) {
            if (code == Free || Stack.size() == CodeCount)
                throw EBadData();
            // A free code is the one about to be defined: the string before, and its first byte again.
            const bool defined = Prefix[code] != Free;
            Stack.push_back(defined ? Suffix[code] : FirstByte);
            code = defined ? Prefix[code] : OldCode;
        }
        FirstByte = code;
        for (Stack.push_back(FirstByte); !Stack.empty(); Stack.pop_back()) {
            Output.MakeRoom();
            Output.PutOutByte(Stack.back());
        }
    }

    void AddString() {
        if (FirstFree == CodeCount)
            return;
        Prefix[FirstFree] = OldCode;
        Suffix[FirstFree] = FirstByte;
        FindFreeCode(FirstFree);
    }

    void ClearLeafCodes() {
        std::bitset<CodeCount> isPrefix;
        for (auto code = FirstString; code < FirstFree; ++code)
            isPrefix[Prefix[code]] = true;
        for (auto code = FirstString; code < FirstFree; ++code)
            if (!isPrefix[code])
                Prefix[code] = Free;
        FindFreeCode(FirstString);
    }

    void FindFreeCode(unsigned from) {
        for (FirstFree = from; FirstFree < CodeCount && Prefix[FirstFree] != Free;)
            ++FirstFree;
    }

    TBitReader Input;
    TOutputWindow Output;
    std::array<std::uint16_t, CodeCount> Prefix;
    std::array<std::uint8_t, CodeCount> Suffix{};
    std::vector<std::uint8_t> Stack; // a string comes out of the table last byte first
    unsigned Width = NarrowestCode;
    unsigned FirstFree = FirstString;
    std::uint16_t OldCode = Free;
    std::uint8_t FirstByte = 0; // of the old code's string
};

} // namespace

void Unshrink(TBitReader input, TOutputWindow output) {
    TUnshrinker(input, output).Run();
}
