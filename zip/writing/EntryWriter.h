// Writes the data of new entries: reads a file, stores or deflates it, and encrypts it.
#pragma once

#include "zip/Arkvane.h"
#include "zip/Cipher.h"
#include "zip/Crc32.h"
#include "zip/codecs/Deflate.h"
#include "zip/writing/ArchiveOutput.h"

class TEntryWriter {
public:
    TEntryWriter(const TArkvane& component, TProgress& progress, TDeflater& deflater, TStream& source,
                 TZipHeaderInfo& entry)
        : Component(component), Progress(progress), Deflater(deflater), Source(source), Entry(entry) {}

    // Writes local header and data, and completes the entry from the bytes that were really read.
    void WriteTo(TArchiveOutput& output);

private:
    void StoreFile();
    void DeflateFile();
    std::size_t ReadInput(std::span<std::uint8_t> buffer);
    void WriteArchive(TBytes bytes);

    std::uint32_t PrecomputeCRC();
    void StartEncryption();
    void EncryptAgain(std::uint64_t dataStart);

    const TArkvane& Component;
    TProgress& Progress;
    TDeflater& Deflater;
    TStream& Source;
    TZipHeaderInfo& Entry;

    TStream* Data = nullptr; // where the entry's data goes
    TCrc32 RunningCrc;
    std::optional<TCipher> Cipher;
    std::vector<std::uint8_t> Encrypted;
};
