#include "zip/records/EndCentral.h"

#include "zip/Errors.h"
#include "zip/records/RecordBytes.h"

#include <algorithm>

namespace {

// A 64-bit end record is announced by a locator just before the ordinary one.
constexpr std::uint32_t LocatorSignature = 0x07064B50;
constexpr std::size_t LocatorSize = 20;

bool HasSignatureAt(TByteReader bytes, std::size_t position, std::uint32_t signature) {
    bytes.Seek(position);
    return bytes.U32() == signature;
}

// The fixed fields of the record at a position of the tail that begins at tailStart in the stream.
TEndCentral FieldsAt(TByteReader tail, std::size_t position, std::uint64_t tailStart) {
    tail.Seek(position + sizeof EndSignature);
    TEndCentral end{tail.U16(), tail.U16(), tail.U16(), tail.U16(), tail.U32(), tail.U32()};
    end.CommentPosition = tailStart + position + TEndCentral::FixedSize;
    return end;
}

// The whole record. Raises EZipLimit when it stands for a 64-bit one.
TEndCentral RecordAt(TByteReader tail, std::size_t position, std::uint64_t tailStart) {
    auto end = FieldsAt(tail, position, tailStart);
    tail.Seek(position + TEndCentral::FixedSize - 2);
    const std::size_t commentLength = tail.U16();
    end.ZipCommentText = tail.Text(std::min(commentLength, tail.Left()));

    const bool saturated = std::max({end.ThisDisk, end.CentralStartDisk, end.TotalEntries}) == UINT16_MAX ||
                           std::max(end.CentralDirSize, end.CentralDirOffset) == UINT32_MAX;
    if (saturated && position >= LocatorSize &&
        HasSignatureAt(tail, position - LocatorSize, LocatorSignature))
        throw EZipLimit();
    return end;
}

} // namespace

std::optional<TEndCentral> TEndCentral::FindEndCentral(TStream& stream) {
    const auto size = stream.Size();
    if (size == 0)
        return TEndCentral();

    constexpr std::size_t longestRecord = FixedSize + UINT16_MAX;
    const auto tailSize = std::min<std::uint64_t>(size, LocatorSize + longestRecord);
    const auto tailStart = size - tailSize;
    stream.Seek(tailStart);
    const auto text = ReadText(stream, tailSize);
    const TByteReader tail(BytesOf(text));

    // A comment, or an archive stored at the end of this one, may hold a signature too.
    std::optional<std::size_t> nearest;
    for (auto back = FixedSize; back <= std::min(tail.Size(), longestRecord); ++back) {
        const auto position = tail.Size() - back;
        if (!HasSignatureAt(tail, position, EndSignature))
            continue;
        if (const auto end = FieldsAt(tail, position, tailStart);
            end.DirectoryInFront() == end.CentralDirOffset)
            return RecordAt(tail, position, tailStart);
        nearest = nearest.value_or(position);
    }
    if (!nearest)
        return std::nullopt;
    return RecordAt(tail, *nearest, tailStart);
}

void TEndCentral::SaveToStream(TStream& stream) const {
    TRecordBytes record;
    record.Add(EndSignature, ThisDisk, CentralStartDisk, EntriesThisDisk, TotalEntries, CentralDirSize,
               CentralDirOffset, LengthField(ZipCommentText));
    record.Add(ZipCommentText).SaveToStream(stream);
}
