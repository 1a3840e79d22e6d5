#include "zip/Match.h"

#include "platform/CodePages.h"
#include "platform/Text.h"

#include <algorithm>
#include <vector>

namespace {

std::u32string FoldedCharacters(std::string_view text) {
    constexpr char32_t strayBytes = 0x110000; // beyond Unicode, so that each equals only itself
    std::u32string characters;
    while (!text.empty()) {
        const auto [character, length] = DecodeUtf8(text);
        const auto value = character.value_or(strayBytes + static_cast<unsigned char>(text.front()));
        characters += value < 0x80 ? AsciiLower(text.front()) : value;
        text.remove_prefix(length);
    }
    return characters;
}

struct TCharSet {
    bool Inverted = false;
    std::vector<std::pair<char32_t, char32_t>> Ranges;

    bool Admits(char32_t character) const {
        return Inverted != std::ranges::any_of(Ranges, [character](const auto& range) {
                   return range.first <= character && character <= range.second;
               });
    }
};

// Follows all ways through the name at once, so the time is bounded by the product of the two lengths.
class TMatcher {
public:
    TMatcher(std::u32string_view pattern, std::u32string_view name)
        : Pattern(pattern), Name(name), Reached(name.size() + 1) {
        Reached.front() = true;
    }

    bool MatchPattern() {
        while (!Pattern.empty()) {
            if (Reached.back() && Pattern == U"*")
                return true;
            Reached.back() = false;
            if (Skip('*')) {
                MatchAfterStar();
            } else if (Skip('<')) {
                TakeOne([set = ParseCharSet(false)](char32_t each) { return set.Admits(each); });
            } else {
                TakeOne(
                    [wanted = Pattern.front()](char32_t each) { return wanted == '?' || wanted == each; });
                Pattern.remove_prefix(1);
            }
        }
        return Reached.back();
    }

private:
    bool Skip(char32_t character) {
        const bool found = Pattern.starts_with(character);
        Pattern.remove_prefix(found ? 1 : 0);
        return found;
    }

    void Fail() {
        Pattern = {};
        std::fill(Reached.begin(), Reached.end(), false);
    }

    // Only in a star's set may a range end in ">".
    TCharSet ParseCharSet(bool ofStar) {
        TCharSet set{.Inverted = Skip('!') || Skip('^')};
        while (!Pattern.empty() && Pattern.front() != '>') {
            const bool range = Pattern.size() > 2 && Pattern[1] == '-';
            if (range && !ofStar && Pattern[2] == '>') {
                Pattern.remove_prefix(3);
                return set.Inverted ? TCharSet() : set;
            }
            set.Ranges.emplace_back(Pattern[0], Pattern[range ? 2 : 0]);
            Pattern.remove_prefix(range ? 3 : 1);
        }
        if (!Skip('>') || set.Ranges.empty())
            Fail();
        return set;
    }

    template <typename Predicate>
    void TakeOne(const Predicate& admits) {
        for (auto position = Name.size(); position > 0; --position)
            Reached[position] = Reached[position - 1] && admits(Name[position - 1]);
        Reached.front() = false;
    }

    void MatchAfterStar() {
        const TCharSet anything{.Inverted = true};
        auto set = Skip('<') ? ParseCharSet(true) : anything;

        // Further stars and question marks join this star; where they end the pattern, its set is void.
        const auto run = Pattern.substr(0, Pattern.find_first_not_of(U"*?"));
        Pattern.remove_prefix(run.size());
        for (auto marks = std::ranges::count(run, U'?'); marks > 0; --marks)
            TakeOne([](char32_t) { return true; });
        if (!run.empty() && Pattern.empty())
            set = anything;

        for (std::size_t position = 0; position < Name.size(); ++position)
            if (Reached[position] && set.Admits(Name[position]))
                Reached[position + 1] = true;
    }

    std::u32string_view Pattern; // what is left of it
    std::u32string_view Name;
    std::vector<bool> Reached; // for each length: the pattern so far can match that much of the name
};

} // namespace

bool IsMatch(std::string_view pattern, std::string_view name) {
    return pattern == "*" || TMatcher(FoldedCharacters(pattern), FoldedCharacters(name)).MatchPattern();
}

bool HasWildcardChars(std::string_view text) {
    return text.find_first_of("*?<>|") != std::string_view::npos;
}
