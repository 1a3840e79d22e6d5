#include "zip/reading/Recovery.h"

#include "platform/Paths.h"
#include "platform/Text.h"
#include "zip/Errors.h"
#include "zip/records/RecordBytes.h"

namespace {

// A self-extractor's program has the signatures among its own constants.
constexpr std::uint64_t ExtractorSize = 14000;

class TRecoveryScan {
public:
    TRecoveryScan(const TScanContext& context, TStream& archive) : Context(context), Archive(archive) {}

    TSortedZip Run() {
        if (!FindFirstHeader())
            throw EBadZipFile();
        TSortedZip entries;
        while (auto entry = NextEntry())
            entries.Add(std::move(*entry));
        return entries;
    }

private:
    // Leaves the stream at the first record of this size that has the signature and is accepted.
    template <typename Predicate>
    bool ScanFor(std::uint32_t signature, std::size_t size, const Predicate& accepts) {
        constexpr std::size_t step = 10240;
        for (auto start = Archive.Position();; start += step) {
            Archive.Seek(start);
            const auto text = ReadText(Archive, step + size - 1);
            for (std::size_t offset = 0; offset + size <= text.size(); ++offset) {
                TByteReader record(BytesOf(text).subspan(offset));
                if (record.U32() == signature && accepts(record, start + offset)) {
                    Archive.Seek(start + offset);
                    return true;
                }
            }
            if (text.size() < step)
                return false;
            Context.ProcessMessages();
        }
    }

    bool FindFirstHeader() {
        Archive.Seek(SameText(ExtractFileExt(Context.ZipName), ".exe") ? ExtractorSize : 0);
        return ScanFor(LocalSignature, 6, [](TByteReader record, std::uint64_t) {
            const auto versionNeeded = record.U16();
            return versionNeeded >> 8 < 10;
        });
    }

    std::optional<TZipHeaderInfo> NextEntry() {
        const auto start = Archive.Position();
        auto entry = TZipHeaderInfo::ReadLocalFromStream(Archive);
        if (!entry) {
            Archive.Seek(start);
            return std::nullopt;
        }
        if (start > UINT32_MAX)
            throw EZipLimit();
        const auto dataStart = Archive.Position();
        Archive.Seek(dataStart + entry->CompressedSize);
        // Without its descriptor, an entry whose header has no sizes would pass for an empty file.
        if (entry->HasDescriptor() && !ReadDescriptor(*entry, dataStart) && entry->CompressedSize == 0)
            return std::nullopt;
        return entry;
    }

    // The true descriptor is the one whose compressed size is its own distance from the start of the data.
    bool ReadDescriptor(TZipHeaderInfo& entry, std::uint64_t dataStart) {
        constexpr auto size = TZipHeaderInfo::DescriptorSize;
        const bool found =
            ScanFor(DescriptorSignature, size, [&](TByteReader record, std::uint64_t position) {
                const auto crc = record.U32();
                if (record.U32() != position - dataStart)
                    return false;
                entry.Crc32 = crc;
                entry.CompressedSize = position - dataStart;
                entry.UncompressedSize = record.U32();
                return true;
            });
        Archive.Seek(Archive.Position() + size);
        return found;
    }

    const TScanContext& Context;
    TStream& Archive;
};

} // namespace

TSortedZip RebuildFromLocalHeaders(const TScanContext& context, TStream& archive) {
    return TRecoveryScan(context, archive).Run();
}
