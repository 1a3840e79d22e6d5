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
        EXPECT_TRUE(file.Text(0, file.Size(), TCharset::Windows) == "first\n" + text + "\nlast") << piece;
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
