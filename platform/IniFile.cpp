#include "platform/IniFile.h"

#include "platform/CodePages.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/PendingFile.h"
#include "platform/Text.h"

#include <algorithm>

namespace {

// Far more than any settings or language file needs; a huge file chosen by mistake is not read to its end.
constexpr std::uint64_t LongestFile = 4 << 20;
constexpr std::size_t LongestValue = 2047;
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

bool IsQuoted(std::string_view text) {
    return text.size() >= 2 && text.front() == text.back() && (text.front() == '"' || text.front() == '\'');
}

std::string Decoded(std::string_view bytes) {
    const auto text = IsValidUtf8(bytes) ? std::string(bytes) : Windows1252ToUtf8(bytes);
    std::size_t end = 0;
    for (std::size_t count = 0; count < LongestValue && end < text.size(); ++count)
        end += DecodeUtf8(std::string_view(text).substr(end)).Length;
    return text.substr(0, end);
}

// Reading drops the blanks around a value and then one pair of quotes, so quotes protect both.
std::string Encoded(std::string_view value) {
    if (value.find_first_of("\r\n") != std::string_view::npos)
        return "";
    return Trim(value) != value || IsQuoted(value) ? '"' + std::string(value) + '"' : std::string(value);
}

} // namespace

TIniFile::TIniFile(const std::string& fileName)
    : Path(fileName.find('/') == std::string::npos ? ConfigDirectory() + fileName : fileName) {
    try {
        auto file = TFileStream::Open(Path);
        std::vector<std::uint8_t> content(std::min(file.Size(), LongestFile));
        file.ReadBuffer(content);
        IsWhole = content.size() == file.Size();
        Parse(TextOf(content));
    } catch (const EStreamError&) {
        IsWhole = !FileInfo(Path);
    }
}

void TIniFile::Parse(std::string_view content) {
    if (content.starts_with(ByteOrderMark))
        content.remove_prefix(ByteOrderMark.size());
    while (!content.empty()) {
        auto text = content.substr(0, content.find('\n'));
        content.remove_prefix(std::min(text.size() + 1, content.size()));
        if (text.ends_with('\r')) {
            text.remove_suffix(1);
            LineEnd = "\r\n";
        }

        const auto line = Trim(text);
        std::string key;
        if (line.starts_with('['))
            Sections.push_back({FoldCase(Trim(line.substr(1, line.find(']') - 1)))});
        else if (const auto equals = line.find('='); equals != std::string_view::npos && line.front() != ';')
            key = FoldCase(Trim(line.substr(0, equals)));
        Sections.back().Lines.push_back({std::string(text), std::move(key)});
    }
}

std::optional<std::string_view> TIniFile::ValueOf(std::string_view section, std::string_view key) const {
    const auto found = std::ranges::find(Sections, FoldCase(section), &TSection::Name);
    if (found == Sections.end() || key.empty())
        return std::nullopt;
    const auto line = std::ranges::find(found->Lines, FoldCase(Trim(key)), &TLine::Key);
    if (line == found->Lines.end())
        return std::nullopt;
    auto value = Trim(std::string_view(line->Text).substr(line->Text.find('=') + 1));
    value = IsQuoted(value) ? value.substr(1, value.size() - 2) : value;
    return value.substr(0, value.find('\0'));
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key,
                                 std::string_view fallback) const {
    const auto value = ValueOf(section, key);
    return value ? Decoded(*value) : std::string(fallback);
}

std::string TIniFile::ReadPath(std::string_view section, std::string_view key,
                               std::string_view fallback) const {
    const std::string bytes(ValueOf(section, key).value_or(fallback));
    return FileInfo(bytes) ? bytes : ReadString(section, key, fallback);
}

int TIniFile::ReadInteger(std::string_view section, std::string_view key, int fallback) const {
    return ParseInteger(ValueOf(section, key).value_or("")).value_or(fallback);
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    auto found = std::ranges::find(Sections, FoldCase(section), &TSection::Name);
    if (found == Sections.end())
        found = Sections.insert(found, {FoldCase(section), {{'[' + std::string(section) + ']'}}});

    auto& lines = found->Lines;
    auto line = std::ranges::find(lines, FoldCase(key), &TLine::Key);
    if (line == lines.end()) {
        // Blank lines and comments at the end of a section introduce the next one.
        while (line != lines.begin() + 1 && std::prev(line)->Key.empty())
            --line;
        line = lines.insert(line, {std::string(key) + '=', FoldCase(key)});
    }
    line->Text.resize(line->Text.find('=') + 1);
    line->Text += Encoded(value);
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
    WriteString(section, key, std::to_string(value));
}

void TIniFile::UpdateFile() const {
    if (!IsWhole || !Replace())
        throw EIniFileException("Unable to write to " + VisibleText(Path));
}

bool TIniFile::Replace() const {
    std::string content;
    for (const auto& section : Sections)
        for (const auto& line : section.Lines)
            content.append(line.Text).append(LineEnd);

    if (ExtractFilePath(Path) == ConfigDirectory())
        ForceDirectories(ConfigDirectory());
    // People link their settings to a place under version control; the link must stay.
    const auto target = RealPath(Path).value_or(Path);
    if (FileInfo(target) && !MayWrite(target))
        return false;
    try {
        TPendingFile file(target);
        file.TakeOverPermissions();
        file.Stream.WriteBuffer(BytesOf(content));
        return file.Stream.Flush(true) && file.Commit();
    } catch (const EStreamError&) {
        return false;
    }
}
