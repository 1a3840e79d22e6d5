#include "zip/writing/ArchiveOutput.h"

#include "zip/Errors.h"

#include <array>

std::size_t TOutputStream::Write(TBytes bytes) {
    SizeField(Position() + bytes.size());
    if (TS_BufferStream::Write(bytes) != bytes.size())
        throw ENotEnoughRoom();
    return bytes.size();
}

void TOutputStream::Finish(bool toDisk) {
    if (!FlushBuffer() || !File.Flush(toDisk))
        throw ENotEnoughRoom();
}

std::uint32_t SizeField(std::uint64_t size) {
    if (size > UINT32_MAX)
        throw EZipLimit("A zip archive, and each file in it, must be smaller than 4 GiB");
    return size;
}

void CopyPieces(TStream& from, TStream& to, std::uint64_t count,
                const std::function<void(std::size_t)>& copied) {
    std::array<std::uint8_t, 16384> buffer;
    while (count > 0) {
        const auto piece = std::span(buffer).first(std::min<std::uint64_t>(count, buffer.size()));
        if (from.Read(piece) != piece.size())
            throw EFatalUnzipError();
        to.WriteBuffer(piece);
        count -= piece.size();
        copied(piece.size());
    }
}
