#include "platform/gui/text/TextFile.h"

#include "tests/support/gui/WindowTest.h"

namespace {

using namespace std::string_literals;

class TextFile : public TSandboxTest {
protected:
    static TTextFile Holding(std::string_view content) {
        WriteFile("text", content);
        auto stream = TFileStream::Open("text");
        return TTextFile(stream);
    }

    static QStringList Paragraphs(const TTextFile& file, TCharset charset = TCharset::Windows) {
        QStringList texts;
        for (auto paragraph = file.ParagraphAt(0);; paragraph = file.ParagraphAt(paragraph.Next)) {
            texts << file.Decode(paragraph, charset).Text;
            if (paragraph.End == file.Size())
                return texts;
        }
    }
};

TEST_F(TextFile, BytesBecomeLinesOfCharacters) {
    const struct {
        std::string Bytes;
        TCharset Charset;
        QStringList Lines;
    } cases[] = {
        {"", TCharset::Windows, {""}},
        {"a\nb\r\nc\rd\n\r\r\ne\n", TCharset::Windows, {"a", "b", "c", "d", "", "", "e", ""}},
        {"Привет 😀\ncaf\xE9 \x80\ncut \xC3", TCharset::Windows, {"Привет 😀", "café €", "cut Ã"}},
        {"\xC9\xCD\xBB\t\xB0\xDB\r\né", TCharset::Dos, {"╔═╗\t░█", "├⌐"}},
        {"\0\x01\x0C\x1A\x1F\x7F"s, TCharset::Dos, {" ☺♀→▼⌂"}},
    };
    for (const auto& each : cases)
        EXPECT_EQ(Paragraphs(Holding(each.Bytes), each.Charset), each.Lines) << each.Bytes;
}

TEST_F(TextFile, ALongLineIsCutAtTheSamePlacesFromWhereverItIsEntered) {
    for (const std::string piece : {"word ", "Ж😀", "x", "\x80"}) {
        std::string line;
        while (line.size() < 10 * TTextFile::LongLine)
            line += piece;
        const auto file = Holding("first\r\n" + line + "\r\nlast");

        for (std::size_t begin = 0; begin < file.Size(); begin = file.ParagraphAt(begin).Next) {
            const auto [first, end, next] = file.ParagraphAt(begin);
            ASSERT_EQ(first, begin) << piece;
            EXPECT_LT(end - first, 3 * TTextFile::LongLine) << piece;
            for (const auto inside : {first + 1, (first + end) / 2, next - 1}) {
                EXPECT_EQ(file.ParagraphAt(inside).Begin, first) << piece;
                EXPECT_EQ(file.ParagraphAt(inside).Next, next) << piece;
            }
        }
        const auto text = piece == "\x80" ? QString(line.size(), u'€') : QString::fromStdString(line);
        EXPECT_TRUE(QString::fromUtf8(file.Text(0, file.Size(), TCharset::Windows)) ==
                    "first\n" + text + "\nlast")
            << piece;
    }
}

// Against the characters that the paragraphs show, each unit at the offset of its bytes and a line break at
// the end of its line.
TEST_F(TextFile, TheTextOfAnyRangeIsWhatItsParagraphsShow) {
    const std::string mixed = "plain then caf\xE9\r\nvalid Привет\tand \x01\x7F\rlast\n\nend";
    for (const auto charset : {TCharset::Windows, TCharset::Dos}) {
        const auto file = Holding(mixed);
        QString shown;
        std::vector<std::size_t> offsets;
        for (auto paragraph = file.ParagraphAt(0);; paragraph = file.ParagraphAt(paragraph.Next)) {
            const auto decoded = file.Decode(paragraph, charset);
            shown += decoded.Text;
            offsets.insert(offsets.end(), decoded.Offsets.begin(), decoded.Offsets.end() - 1);
            if (paragraph.End == file.Size())
                break;
            shown += '\n';
            offsets.push_back(paragraph.End);
        }
        offsets.push_back(file.Size());
        const auto indexOf = [&](std::size_t offset) {
            return std::ranges::lower_bound(offsets, offset) - offsets.begin();
        };
        for (std::size_t from = 0; from <= file.Size(); ++from)
            for (auto to = from; to <= file.Size(); ++to) {
                const auto breaksInTwo = [&](std::size_t at) {
                    return at > 0 && mixed.substr(at - 1, 2) == "\r\n";
                };
                if (breaksInTwo(from) || breaksInTwo(to))
                    continue; // between the two bytes of one break
                EXPECT_EQ(QString::fromUtf8(file.Text(from, to, charset)),
                          shown.mid(indexOf(from), indexOf(to) - indexOf(from)))
                    << from << ' ' << to;
            }
    }
}

// Bytes that are already their text are taken as they are, up to the first paragraph that is not, and from
// there on converted as its charset says.
TEST_F(TextFile, TheTextOfARangeIsTakenAsItIsUntilAParagraphMustBeConverted) {
    const struct {
        std::string Bytes;
        std::size_t From, To;
        TCharset Charset;
        QString Text;
    } cases[] = {
        {"plain\nvalid Привет €\n", 0, 29, TCharset::Windows, "plain\nvalid Привет €\n"},
        {"plain\nvalid Привет €\n", 1, 3, TCharset::Windows, "la"},
        {"a€b", 2, 3, TCharset::Windows, ""}, // inside one character
        {"a€b", 2, 5, TCharset::Windows, "b"},
        {"a€b", 0, 2, TCharset::Windows, "a€"},
        {"valid é\nlatin \xE9\nvalid é", 0, 25, TCharset::Windows, "valid é\nlatin é\nvalid é"},
        {"x\xE9 Привет", 3, 15, TCharset::Windows, "ÐŸÑ€Ð¸Ð²ÐµÑ‚"}, // the paragraph decides, not the range
        {"Привет \xE9", 0, 12, TCharset::Windows, "ÐŸÑ€Ð¸Ð²ÐµÑ‚"},
        {"one\ntwo\r\nthree", 0, 14, TCharset::Windows, "one\ntwo\nthree"},
        {"one\ntwo\r\nthree", 5, 14, TCharset::Windows, "wo\nthree"},
        {"plain\tDOS\n", 0, 10, TCharset::Dos, "plain\tDOS\n"},
        {"plain\x01late\xC9", 0, 11, TCharset::Dos, "plain☺late╔"},
    };
    for (const auto& each : cases) {
        auto file = std::make_unique<TTextFile>(Holding(each.Bytes));
        const auto text = file->Text(each.From, each.To, each.Charset);
        file.reset(); // the text outlives the file that it may share
        EXPECT_EQ(QString::fromUtf8(text), each.Text) << each.Bytes << ' ' << each.From;
    }
}

TEST_F(TextFile, AnUnwrappedRowIsALineOfWholeParagraphsUpToTheLongest) {
    std::string line;
    while (line.size() < 3 * TTextFile::LongestRow)
        line += "word ";
    const auto file = Holding("short\n" + line + "\n" + std::string(TTextFile::LongestRow, 'x'));
    EXPECT_EQ(file.RowAt(3).Next, 6);

    int rows = 0;
    for (std::size_t begin = 6; begin < 6 + line.size(); ++rows) {
        const auto [first, end, next] = file.RowAt(begin);
        ASSERT_EQ(first, begin);
        EXPECT_LT(end - first, 2 * TTextFile::LongestRow + 64);
        for (const auto inside : {first + 1, (first + end) / 2, next - 1})
            EXPECT_EQ(file.RowAt(inside).Begin, first);
        auto paragraph = first;
        while (paragraph < end)
            paragraph = file.ParagraphAt(paragraph).End;
        EXPECT_EQ(paragraph, end) << "a row ends where a paragraph does";
        begin = next;
    }
    EXPECT_GT(rows, 1);
    EXPECT_EQ(file.RowAt(file.Size() - 1).Begin, file.Size() - TTextFile::LongestRow) << "a row of the limit";
}

TEST_F(TextFile, ALongLineIsCutAfterAWordWhereOneEndsNearby) {
    for (const std::string piece : {"word ", "tab\t", "1234567,", "12;"}) {
        std::string line = "-"; // so that no piece ends on a mark of the grid
        while (line.size() < 3 * TTextFile::LongestRow)
            line += piece;
        const auto file = Holding(line);
        for (const auto& pieceAt : {&TTextFile::ParagraphAt, &TTextFile::RowAt})
            for (auto at = (file.*pieceAt)(0); at.End < file.Size(); at = (file.*pieceAt)(at.Next))
                ASSERT_EQ(line[at.End - 1], piece.back()) << piece << " cut at " << at.End;
    }
}

TEST_F(TextFile, ALineOfTheLimitStaysWhole) {
    for (const std::size_t lead : {0, 1, 4000, 4095})
        EXPECT_EQ(Paragraphs(Holding(std::string(lead, '\n') + std::string(TTextFile::LongLine, 'x'))).size(),
                  lead + 1);
}

TEST_F(TextFile, AFileThatClaimsToBeEmptyIsReadAllTheSame) {
    auto stream = TFileStream::Open("/proc/self/status");
    EXPECT_TRUE(Paragraphs(TTextFile(stream)).front().startsWith("Name:"));
}

TEST_F(TextFile, AFileLargerThanMemoryIsRefused) {
    if (TryShell("truncate -s 8T sparse").ExitCode != 0)
        GTEST_SKIP() << "the file system has no room for holes of that size";
    auto stream = TFileStream::Open("sparse");
    EXPECT_THROW(TTextFile{stream}, Exception);
}

} // namespace
