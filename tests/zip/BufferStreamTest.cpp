#include "zip/BufferStream.h"

#include "tests/zip/support/ZipTest.h"
#include "zip/records/RecordBytes.h"

#include <random>

namespace {

using ZipBufferStream = TSandboxTest;

TEST_F(ZipBufferStream, ActsAsAPlainFileUnderAnyMixOfReadsWritesAndSeeks) {
    auto file = TFileStream::Create("file");
    TS_BufferStream stream(file);
    std::string model;
    std::size_t position = 0;
    std::mt19937 random(1);
    for (int step = 0; step < 600; ++step) {
        const auto count = random() % (step % 5 == 0 ? 200'000 : 50);
        if (const auto action = random() % 3; action == 0) {
            stream.WriteBuffer(BytesOf(Noise(count)));
            model.replace(position, count, Noise(count));
            position += count;
        } else if (action == 1) {
            const auto text = ReadText(stream, count);
            ASSERT_TRUE(text == model.substr(position, count)) << "step " << step;
            position += text.size();
        } else {
            stream.Seek(position -= std::min(count, position));
        }
        ASSERT_EQ(stream.Position(), position);
        ASSERT_EQ(stream.Size(), model.size());
    }
    ASSERT_TRUE(stream.FlushBuffer());
    EXPECT_TRUE(ReadFile("file") == model);
}

TEST_F(ZipBufferStream, RemembersAWriteThatFailedDuringASeek) {
    auto file = TFileStream::Create("file");
    TS_BufferStream stream(file);
    stream.WriteBuffer(BytesOf("0123456789"));
    {
        const TFileSizeLimit limit(5);
        stream.Seek(1000);
    }
    EXPECT_EQ(stream.Write(BytesOf("more")), 0U);
    EXPECT_FALSE(stream.FlushBuffer());
}

} // namespace
