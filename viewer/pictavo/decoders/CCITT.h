// The one-dimensional fax code of ITU-T T.4. Writes a bit for each pixel, 1 for black, each row from a new
// byte.
#pragma once

#include "viewer/pictavo/decoders/BitReader.h"
#include "viewer/pictavo/decoders/Decoder.h"

class TCCITTDecoder : public TDecoder {
public:
    explicit TCCITTDecoder(std::size_t rowWidth) : RowWidth(rowWidth) {}
    TDecoded Decode(TBytes source, TWritableBytes dest) final;

protected:
    using TBits = TBitReader<std::endian::big>;

    // The row is white when it comes in.
    virtual void DecodeRow(TBits& bits, TWritableBytes row) const = 0;

    std::size_t RowWidth;
};

// Group 3: an end-of-line code stands before every row, so damage costs only the rest of one row.
class TCCITTFax3Decoder : public TCCITTDecoder {
public:
    using TCCITTDecoder::TCCITTDecoder;

private:
    void DecodeRow(TBits& bits, TWritableBytes row) const override;
};

// Modified Huffman: no end-of-line codes; every row begins at a new byte, or a new word.
class TCCITTMHDecoder : public TCCITTDecoder {
public:
    TCCITTMHDecoder(std::size_t rowWidth, bool wordAligned)
        : TCCITTDecoder(rowWidth), WordAligned(wordAligned) {}

private:
    void DecodeRow(TBits& bits, TWritableBytes row) const override;

    bool WordAligned;
};
