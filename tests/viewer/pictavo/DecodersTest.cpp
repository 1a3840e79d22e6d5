#include "tests/viewer/pictavo/PictureTest.h"
#include "viewer/pictavo/decoders/CCITT.h"
#include "viewer/pictavo/decoders/LZW.h"
#include "viewer/pictavo/decoders/RunLength.h"
#include "viewer/pictavo/decoders/Thunder.h"

namespace {

// "1000 0011" gives the byte 0x83; the last byte is filled up with zeros.
std::string Bits(std::string digits) {
    std::erase(digits, ' ');
    digits.resize((digits.size() + 7) / 8 * 8, '0');
    std::string bytes;
    for (std::size_t at = 0; at < digits.size(); at += 8)
        bytes += static_cast<char>(std::stoi(digits.substr(at, 8), nullptr, 2));
    return bytes;
}

std::string Decoded(TDecoder&& decoder, const std::string& packed, std::size_t room = 64) {
    const TByteArray source(packed.begin(), packed.end());
    TByteArray dest(room, 0xEE);
    dest.resize(decoder.Decode(source, dest).Written);
    return std::string(TextOf(dest));
}

TEST(PictavoDecoders, RunLengthDialects) {
    EXPECT_EQ(Decoded(TPackbitsRLEDecoder(), Hex("80 feaa 0280002a")), Hex("aaaaaa 80002a"));
    EXPECT_EQ(Decoded(TPCXRLEDecoder(), Hex("c355 c041 01")), Hex("555555 01"));
    EXPECT_EQ(Decoded(TTargaRLEDecoder(24), Hex("81010203 00040506")), Hex("010203 010203 040506"));
    EXPECT_EQ(Decoded(TSGIRLEDecoder(8), Hex("0307 820102 00 0109")), Hex("070707 0102"));
    EXPECT_EQ(Decoded(TSGIRLEDecoder(16), Hex("0082 0001 0002 0002 0304 0000")), Hex("0001 0002 0304 0304"));
    EXPECT_EQ(Decoded(TCUTRLEDecoder(), Hex("0600 8207 020102 00 0300")), Hex("0707 0102"));
    EXPECT_EQ(Decoded(TPSPRLEDecoder(), Hex("8307 020102")), Hex("070707 0102"));
    EXPECT_EQ(Decoded(TRLADecoder(), Hex("0209 fe0102")), Hex("090909 0102"));
}

TEST(PictavoDecoders, PacketsAreCutToTheSourceAndTheDestination) {
    EXPECT_EQ(Decoded(TPackbitsRLEDecoder(), Hex("81aa"), 3), Hex("aaaaaa"));
    EXPECT_EQ(Decoded(TPackbitsRLEDecoder(), Hex("7f0102")), Hex("0102"));
    EXPECT_EQ(Decoded(TTargaRLEDecoder(24), Hex("ff010203"), 4), Hex("01020301"));
    EXPECT_EQ(Decoded(TTargaRLEDecoder(24), Hex("ff0102")), "");
}

TEST(PictavoDecoders, LZW) {
    const std::string clear = "100000000 ", a = "001000001 ", b = "001000010 ", end = "100000001 ";
    EXPECT_EQ(Decoded(TTIFFLZWDecoder(), Bits(clear + a + b + "100000010" + end + a)), "ABAB");
    EXPECT_EQ(Decoded(TTIFFLZWDecoder(), Bits(clear + a + "100000010 100000011"), 5),
              "AAAAA");                                                             // its own string
    EXPECT_EQ(Decoded(TTIFFLZWDecoder(), Bits(clear + a + "111111111" + b)), "AB"); // a code not yet entered
    // The codes 4, 1, 1, 6, the end code in four bits, and more that is not to be read.
    EXPECT_EQ(Decoded(TGIFLZWDecoder(2), Hex("4c 5c 11 11")), Hex("01 01 0101"));
}

TEST(PictavoDecoders, ThunderScanStartsEveryRowAfresh) {
    EXPECT_EQ(Decoded(TThunderDecoder(4), Hex("c5 03")), Hex("5555"));
    // Three pixels a row: 9 and the steps +1, none, -1; then from 0 a run of one and the steps +3, -2.
    EXPECT_EQ(Decoded(TThunderDecoder(3), Hex("c9 5b  01 9e")), Hex("9a90 0310"));
}

TEST(PictavoDecoders, FaxRows) {
    const std::string eol = "000000000001 ", white0 = "00110101 ", white3 = "1000 ", black5 = "0011 ";
    const std::string black16 = "0000010111 ", white16 = "101010 ";
    // The last row's codes end just with the last byte.
    EXPECT_EQ(Decoded(TCCITTFax3Decoder(8), Bits("0000" + eol + white3 + black5)), Hex("1f"));
    EXPECT_EQ(Decoded(TCCITTFax3Decoder(8), Bits(white3 + black5)), Hex("00"));
    // Damage ends a row, and a run ends at the row's end.
    EXPECT_EQ(Decoded(TCCITTFax3Decoder(10),
                      Bits(eol + white3 + black5 + "000000001 11" + eol + white3 + black16), 4),
              Hex("1f00 1fc0"));
    EXPECT_EQ(Decoded(TCCITTMHDecoder(16, false), Bits(white0 + black16) + Bits(white16)), Hex("ffff 0000"));
    EXPECT_EQ(Decoded(TCCITTMHDecoder(16, true), Bits(white0 + black16) + Hex("ff") + Bits(white3 + black16)),
              Hex("ffff 1fff"));
}

} // namespace
