// The record that ends an archive: where its central directory is, and the archive's comment.
#pragma once

#include "platform/Streams.h"

struct TEndCentral {
    static constexpr std::size_t FixedSize = 22;

    std::uint16_t ThisDisk = 0;
    std::uint16_t CentralStartDisk = 0;
    std::uint16_t EntriesThisDisk = 0;
    std::uint16_t TotalEntries = 0;
    std::uint32_t CentralDirSize = 0;
    std::uint32_t CentralDirOffset = 0;
    std::string ZipCommentText;
    std::uint64_t CommentPosition = 0; // behind the fixed part, in the stream the record was read from

    // The record nearest to the end of the stream whose directory ends where it begins, or failing such a
    // record the nearest; an empty stream is an empty archive. Raises EZipLimit when the true values are in
    // a 64-bit record.
    static std::optional<TEndCentral> FindEndCentral(TStream& stream);

    void SaveToStream(TStream& stream) const;
    std::size_t EndCentralSize() const { return FixedSize + ZipCommentText.size(); }
    // Where the directory begins if it ends where the record begins: at CentralDirOffset, unless something
    // has been put in front of the archive. Negative where it cannot.
    std::int64_t DirectoryInFront() const {
        return static_cast<std::int64_t>(CommentPosition - FixedSize) - CentralDirSize;
    }
};
