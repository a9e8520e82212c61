// SHA-256 (FIPS 180-2) and MD5 (RFC 1321).
//
// SHA-256 gives content identities: the 64-digit lower-case hex text of a
// digest names equal drawing primitives and equal stored binary data.
// MD5 is only used to seed the password scrambler (PasswordStoreScrambler.h);
// it is not used for anything that needs collision resistance.
#pragma once

#include <wx/string.h>

#include <array>
#include <cstddef>
#include <cstdint>

// SHA-256 context, a plain record. The bit count is kept as two 32-bit words,
// high word first; the buffer holds the bytes of the unfinished block in
// arrival order and is turned into big-endian words in place just before it
// is compressed.
struct SSha256Context
{
    uint32_t h[8];
    uint32_t bitCount[2];
    uint8_t buffer[64];
    uint8_t bufferFill;  // 0 to 64
};

void Sha256Init(SSha256Context& ctx);
void Sha256Update(SSha256Context& ctx, const void* bytes, size_t byteCount);
// Pads and compresses the last block; h[0..7] are then the digest.
void Sha256Final(SSha256Context& ctx);
// 64 lower-case hex digits: h0 to h7, each "%08x".
wxString Sha256ToHexString(const SSha256Context& ctx);
// The digest as its 32 bytes, h0 to h7 each most significant byte first (the
// order of the hex digits), for callers that compare or hash digests and need
// no text.
using TSha256Bytes = std::array<uint8_t, 32>;
TSha256Bytes Sha256ToBytes(const SSha256Context& ctx);
// The same 64 hex digits as Sha256ToHexString, from the bytes.
wxString Sha256BytesToHexString(const TSha256Bytes& bytes);
// Compresses ctx.buffer (already in word form) into the chaining words,
// with the processor's SHA-256 instructions where it has them.
void Sha256Transform(SSha256Context& ctx);
// The same compression in plain code, and whether Sha256Transform uses the
// processor's instructions instead.
void Sha256TransformPortable(SSha256Context& ctx);
bool Sha256HasCpuTransform();
// Turns the first n bytes of the buffer (n / 4 words) into big-endian words
// in place.
void Sha256ToBigEndianWords(size_t n, uint8_t* buffer);

// RFC 1321 MD5 context: four chaining words, the bit count as two 32-bit
// words (low word first) and the block buffer.
struct SMd5Context
{
    uint32_t state[4];
    uint32_t count[2];
    uint8_t buffer[64];
};

namespace zowx
{
void MD5Init(SMd5Context& ctx);
void MD5Update(SMd5Context& ctx, const uint8_t* input, size_t inputLen);
// Writes the 16-byte digest and wipes the context.
void MD5Final(uint8_t digest[16], SMd5Context& ctx);
void MD5Transform(uint32_t state[4], const uint8_t block[64]);
// Little-endian bytes to words; len is a multiple of 4.
void MD5Decode(uint32_t* output, const uint8_t* input, size_t len);
}  // namespace zowx

class wxMD5
{
public:
    wxMD5();
    virtual ~wxMD5();

    // Feeds the string in the C library's locale encoding, up to the first
    // zero byte. A string that the locale cannot encode feeds nothing.
    void Update(const wxString& text);
    // Raw bytes, for callers that already hold them (the scrambler feeds
    // its padded buffer this way).
    void Update(const uint8_t* bytes, size_t byteCount);

    // Finishes the digest (the context is wiped) and folds the 16 bytes
    // d0..d15 into 32 bits: byte k = d[k] ^ d[k+4] ^ d[k+8] ^ d[k+12],
    // byte 0 the most significant.
    uint32_t GetFoldedDigest();

private:
    SMd5Context m_ctx;
};
