#include "foundation/base/Digest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace
{
// Feeds the data in pieces of `piece` bytes (all at once when 0).
std::string Sha256Hex(const std::string& data, size_t piece = 0)
{
    SSha256Context ctx;
    Sha256Init(ctx);
    const size_t step = piece ? piece : data.size();
    for (size_t at = 0; at < data.size(); at += step)
        Sha256Update(ctx, data.data() + at, std::min(step, data.size() - at));
    Sha256Final(ctx);
    return Sha256ToHexString(ctx).ToStdString();
}

std::string Md5Hex(const std::string& data, size_t piece = 0)
{
    SMd5Context ctx;
    zowx::MD5Init(ctx);
    const size_t step = piece ? piece : data.size();
    for (size_t at = 0; at < data.size(); at += step)
        zowx::MD5Update(ctx, reinterpret_cast<const uint8_t*>(data.data()) + at, std::min(step, data.size() - at));
    uint8_t digest[16];
    zowx::MD5Final(digest, ctx);
    std::string hex;
    char two[3];
    for (uint8_t b : digest) {
        std::snprintf(two, sizeof two, "%02x", b);
        hex += two;
    }
    return hex;
}

struct SVector
{
    std::string input;
    const char* sha256;
    const char* md5;
};

// FIPS 180-2 and RFC 1321 examples, and runs of 'a' on both sides of the
// padding boundaries (55 bytes still take the bit count in the same block,
// 56 do not; 64 fill a block exactly).
const SVector kVectors[] = {
    {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855", "d41d8cd98f00b204e9800998ecf8427e"},
    {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad", "900150983cd24fb0d6963f7d28e17f72"},
    {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
     "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1", "8215ef0796a20bcaaae116d3876c664a"},
    {"message digest", "f7846f55cf23e14eebeab5b4e1550cad5b509e3348fbc4efa3a1413d393cb650",
     "f96b697d7cb7938d525a2f31aaf161d0"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "f371bc4a311f2b009eef952dd83ca80e2b60026c8e935592d0f9c308453c813e", "57edf4a22be3c955ac49da2e2107b67a"},
    {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318",
     "ef1772b6dff9a122358552954ad0df65"},
    {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a",
     "3b0c8ac703f828b04c6c197006d17218"},
    {std::string(63, 'a'), "7d3e74a05d7db15bce4ad9ec0658ea98e3f06eeecf16b4c6fff2da457ddc2f34",
     "b06521f39153d618550606be297466d5"},
    {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb",
     "014842d480b571495a4a0363793f7367"},
    {std::string(65, 'a'), "635361c48bb9eab14198e76ea8ab7f1a41685d6ad62aa9146d301d4f17eb0ae0",
     "c743a45e0d2e6a95cb859adae0248435"},
    {std::string(119, 'a'), "31eba51c313a5c08226adf18d4a359cfdfd8d2e816b13f4af952f7ea6584dcfb",
     "8a7bd0732ed6a28ce75f6dabc90e1613"},
    {std::string(120, 'a'), "2f3d335432c70b580af0e8e1b3674a7c020d683aa5f73aaaedfdc55af904c21c",
     "5f61c0ccad4cac44c75ff505e1f1e537"},
    {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0",
     "7707d6ae4e027c70eea2a935c2296f21"},
};

TEST(Digest, KnownVectors)
{
    for (const SVector& v : kVectors) {
        SCOPED_TRACE(v.input.size());
        EXPECT_EQ(Sha256Hex(v.input), v.sha256);
        EXPECT_EQ(Md5Hex(v.input), v.md5);
    }
}

TEST(Digest, PiecewiseFeedingGivesTheSameDigest)
{
    // Byte by byte, and pieces that straddle the block borders unevenly.
    for (size_t piece : {1, 7, 63, 65}) {
        for (const SVector& v : kVectors) {
            if (v.input.size() > 1000)
                continue;
            SCOPED_TRACE(testing::Message() << v.input.size() << " bytes in pieces of " << piece);
            EXPECT_EQ(Sha256Hex(v.input, piece), v.sha256);
            EXPECT_EQ(Md5Hex(v.input, piece), v.md5);
        }
    }
}

TEST(Digest, ProcessorAndPortableCompressionAgree)
{
    // The known vectors above run through whichever compression the machine
    // uses; here the two are held against each other on arbitrary states and
    // blocks (the same function twice where the processor has no SHA-256).
    uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed ^ (seed >> 16);
    };
    for (int round = 0; round < 200; ++round) {
        SSha256Context a;
        for (uint32_t& h : a.h)
            h = next();
        for (uint8_t& b : a.buffer)
            b = static_cast<uint8_t>(next());
        SSha256Context b = a;
        Sha256Transform(a);
        Sha256TransformPortable(b);
        ASSERT_TRUE(std::equal(a.h, a.h + 8, b.h)) << "round " << round;
    }
}

TEST(Digest, BytesAreTheHexDigitsInOrder)
{
    SSha256Context ctx;
    Sha256Init(ctx);
    Sha256Update(ctx, "abc", 3);
    Sha256Final(ctx);
    const TSha256Bytes bytes = Sha256ToBytes(ctx);
    EXPECT_EQ(bytes[0], 0xba);
    EXPECT_EQ(bytes[31], 0xad);
    EXPECT_EQ(Sha256BytesToHexString(bytes), Sha256ToHexString(ctx));
    EXPECT_EQ(Sha256ToHexString(ctx).ToStdString(), kVectors[1].sha256);
}

TEST(Digest, Md5FoldXorsTheFourQuartersMostSignificantFirst)
{
    // MD5("abc") = 90015098 3cd24fb0 d6963f7d 28e17f72; folded 0x52a45f27.
    wxMD5 abc;
    abc.Update(wxString("abc"));
    EXPECT_EQ(abc.GetFoldedDigest(), 0x52a45f27u);

    // Text is fed up to its first zero character.
    wxMD5 cut;
    cut.Update(wxString("ab\0c", 4));
    EXPECT_EQ(cut.GetFoldedDigest(), 0xc4ec1204u);  // the fold of MD5("ab")

    // Text and raw bytes feed the same stream.
    wxMD5 mixed;
    mixed.Update(wxString("a"));
    mixed.Update(reinterpret_cast<const uint8_t*>("bc"), 2);
    EXPECT_EQ(mixed.GetFoldedDigest(), 0x52a45f27u);
}
}  // namespace
