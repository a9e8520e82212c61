/*
 * Computes SHA-256 and MD5 over data that arrives in pieces. For both, the caller runs Init, then
 * Update as often as needed, then Final once; a context buffers the unfinished 64-byte block and
 * counts the bits between calls. SHA-256 leaves its result in the context, from where it is read
 * as bytes or as hex text, and its block step uses the processor's own instructions when they are
 * present. MD5 writes its result to the caller's array and clears its context. wxMD5 wraps the MD5
 * functions and condenses the digest to 32 bits.
 */
#include "foundation/base/Digest.h"

#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// Only says that the compiler can build the instruction path; whether the processor has it is
// asked at run time by Sha256HasCpuTransform.
#define QZ_SHA256_CPU 1
#include <cpuid.h>
#include <immintrin.h>
#else
#define QZ_SHA256_CPU 0
#endif

// ---------------------------------------------------------------- SHA-256

namespace
{
const uint32_t kSha256Initial[8] = {
    0x6a09e667u, 0xbb67ae85u, 0x3c6ef372u, 0xa54ff53au,
    0x510e527fu, 0x9b05688cu, 0x1f83d9abu, 0x5be0cd19u,
};

const uint32_t kSha256K[64] = {
    0x428a2f98u, 0x71374491u, 0xb5c0fbcfu, 0xe9b5dba5u, 0x3956c25bu, 0x59f111f1u, 0x923f82a4u, 0xab1c5ed5u,
    0xd807aa98u, 0x12835b01u, 0x243185beu, 0x550c7dc3u, 0x72be5d74u, 0x80deb1feu, 0x9bdc06a7u, 0xc19bf174u,
    0xe49b69c1u, 0xefbe4786u, 0x0fc19dc6u, 0x240ca1ccu, 0x2de92c6fu, 0x4a7484aau, 0x5cb0a9dcu, 0x76f988dau,
    0x983e5152u, 0xa831c66du, 0xb00327c8u, 0xbf597fc7u, 0xc6e00bf3u, 0xd5a79147u, 0x06ca6351u, 0x14292967u,
    0x27b70a85u, 0x2e1b2138u, 0x4d2c6dfcu, 0x53380d13u, 0x650a7354u, 0x766a0abbu, 0x81c2c92eu, 0x92722c85u,
    0xa2bfe8a1u, 0xa81a664bu, 0xc24b8b70u, 0xc76c51a3u, 0xd192e819u, 0xd6990624u, 0xf40e3585u, 0x106aa070u,
    0x19a4c116u, 0x1e376c08u, 0x2748774cu, 0x34b0bcb5u, 0x391c0cb3u, 0x4ed8aa4au, 0x5b9cca4fu, 0x682e6ff3u,
    0x748f82eeu, 0x78a5636fu, 0x84c87814u, 0x8cc70208u, 0x90befffau, 0xa4506cebu, 0xbef9a3f7u, 0xc67178f2u,
};

// n must lie between 1 and 31, since 0 would shift by 32 bits, which is undefined for this type.
inline uint32_t Rotr(uint32_t x, unsigned n)
{
    return (x >> n) | (x << (32 - n));
}

// Copies with memcpy because a cast to uint32_t* would break the aliasing rules. The word comes
// out in the host's byte order.
inline uint32_t BufferWord(const uint8_t* buffer, size_t index)
{
    uint32_t w;
    std::memcpy(&w, buffer + index * 4, 4);
    return w;
}

inline void SetBufferWord(uint8_t* buffer, size_t index, uint32_t w)
{
    std::memcpy(buffer + index * 4, &w, 4);
}
}  // namespace

void Sha256Init(SSha256Context& ctx)
{
    std::memcpy(ctx.h, kSha256Initial, sizeof ctx.h);
    ctx.bitCount[0] = ctx.bitCount[1] = 0;
    std::memset(ctx.buffer, 0, sizeof ctx.buffer);
    ctx.bufferFill = 0;
}

// Works in place: each group of four bytes is read as a big-endian number and stored back as a
// native word. The bytes 61 62 63 80 become the value 0x61626380 on any host. An incomplete group
// at the end is left alone.
void Sha256ToBigEndianWords(size_t n, uint8_t* buffer)
{
    for (size_t i = 0; i < n / 4; ++i) {
        const uint8_t* b = buffer + i * 4;
        SetBufferWord(buffer, i,
                      (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | b[3]);
    }
}

// Expects ctx.buffer to hold 16 native words, not raw message bytes, so Sha256ToBigEndianWords
// must have run on the block before.
void Sha256TransformPortable(SSha256Context& ctx)
{
    uint32_t w[64];
    for (size_t i = 0; i < 16; ++i)
        w[i] = BufferWord(ctx.buffer, i);
    for (size_t i = 16; i < 64; ++i) {
        const uint32_t s0 = Rotr(w[i - 15], 7) ^ Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const uint32_t s1 = Rotr(w[i - 2], 17) ^ Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
        // Each new word draws on four earlier ones: w[16] comes from w[0], w[1], w[9] and w[14].
        // Sums wrap modulo 2^32, as the algorithm requires.
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    uint32_t a = ctx.h[0], b = ctx.h[1], c = ctx.h[2], d = ctx.h[3];
    uint32_t e = ctx.h[4], f = ctx.h[5], g = ctx.h[6], h = ctx.h[7];
    for (size_t i = 0; i < 64; ++i) {
        const uint32_t t1 = h + (Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25)) + ((e & f) ^ (~e & g)) + kSha256K[i] + w[i];
        const uint32_t t2 = (Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
        // Of the eight variables only a and e get new values; the others shift by one place, so
        // the assignments must run from h down to a.
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    // The block's result is added to the state it started from, which chains the blocks together.
    ctx.h[0] += a;
    ctx.h[1] += b;
    ctx.h[2] += c;
    ctx.h[3] += d;
    ctx.h[4] += e;
    ctx.h[5] += f;
    ctx.h[6] += g;
    ctx.h[7] += h;
}

#if QZ_SHA256_CPU
namespace
{
// The processor's SHA-256 instructions: the same compression, four rounds
// of the message schedule and two rounds of the state per instruction. The
// state travels as the lanes ABEF and CDGH, as the instructions take it.
__attribute__((target("sha,sse4.1"))) void Sha256TransformCpu(SSha256Context& ctx)
{
    const __m128i* const k = reinterpret_cast<const __m128i*>(kSha256K);
    __m128i tmp = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(&ctx.h[0])), 0xB1);  // CDAB
    __m128i state1 = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(&ctx.h[4])), 0x1B);  // HGFE
    __m128i state0 = _mm_alignr_epi8(tmp, state1, 8);  // ABEF
    state1 = _mm_blend_epi16(state1, tmp, 0xF0);       // CDGH
    const __m128i savedAbef = state0;
    const __m128i savedCdgh = state1;

    // m[g % 4] holds the words 4g to 4g + 3 of the schedule once group g is reached.
    __m128i m[4];
    // Unaligned loads, so the context needs no 16-byte alignment. The buffer must hold native
    // words here too.
    for (int i = 0; i < 4; ++i)
        m[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(ctx.buffer + 16 * i));
    for (int g = 0; g < 16; ++g) {
        // Groups 0 to 3 are the message itself. From group 4 on, the oldest of the four slots is
        // overwritten with the next four words.
        if (g >= 4) {
            __m128i w = _mm_sha256msg1_epu32(m[g % 4], m[(g + 1) % 4]);
            // Adds the words seven places back. For group 4 that is w[9] to w[12], cut from the
            // slots holding w[8] to w[11] and w[12] to w[15]. The msg2 step then adds the part
            // that depends on the words two places back.
            w = _mm_add_epi32(w, _mm_alignr_epi8(m[(g + 3) % 4], m[(g + 2) % 4], 4));
            m[g % 4] = _mm_sha256msg2_epu32(w, m[(g + 3) % 4]);
        }
        __m128i wk = _mm_add_epi32(m[g % 4], _mm_loadu_si128(k + g));
        // Each call does two rounds with the two low lanes of wk and returns the new ABEF, while
        // the old ABEF serves as the new CDGH. The variables therefore swap roles, and the second
        // call swaps them back.
        state1 = _mm_sha256rnds2_epu32(state1, state0, wk);
        // Brings the two upper lanes down for the second pair of rounds.
        wk = _mm_shuffle_epi32(wk, 0x0E);
        state0 = _mm_sha256rnds2_epu32(state0, state1, wk);
    }

    state0 = _mm_add_epi32(state0, savedAbef);
    state1 = _mm_add_epi32(state1, savedCdgh);
    tmp = _mm_shuffle_epi32(state0, 0x1B);         // FEBA
    state1 = _mm_shuffle_epi32(state1, 0xB1);      // DCHG
    state0 = _mm_blend_epi16(tmp, state1, 0xF0);   // DCBA
    state1 = _mm_alignr_epi8(state1, tmp, 8);      // HGFE
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&ctx.h[0]), state0);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&ctx.h[4]), state1);
}

// SSSE3 is tested because of _mm_alignr_epi8 and SSE4.1 because of _mm_blend_epi16; the SHA flag
// alone would not cover them. A processor without leaf 7 also answers false.
bool CpuHasSha256()
{
    const unsigned kSse41 = 1u << 19;  // leaf 1, ECX
    const unsigned kSsse3 = 1u << 9;   // leaf 1, ECX
    const unsigned kSha = 1u << 29;    // leaf 7, EBX
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(1, &a, &b, &c, &d) || (c & kSse41) == 0 || (c & kSsse3) == 0)
        return false;
    if (!__get_cpuid_count(7, 0, &a, &b, &c, &d))
        return false;
    return (b & kSha) != 0;
}
}  // namespace
#endif

bool Sha256HasCpuTransform()
{
#if QZ_SHA256_CPU
    // Asked once and kept, since the answer cannot change and this is called for every block.
    static const bool has = CpuHasSha256();
    return has;
#else
    return false;
#endif
}

// Both paths take the same buffer layout and leave the same state, so callers need not know which
// one ran.
void Sha256Transform(SSha256Context& ctx)
{
#if QZ_SHA256_CPU
    if (Sha256HasCpuTransform()) {
        Sha256TransformCpu(ctx);
        return;
    }
#endif
    Sha256TransformPortable(ctx);
}

void Sha256Update(SSha256Context& ctx, const void* bytes, size_t byteCount)
{
    // Also keeps a null pointer with a count of 0 away from memcpy.
    if (byteCount == 0)
        return;
    // The bit count is 64 bits wide; a size_t byte count times 8 may not
    // fit 32 bits, so the addition is done in 64 bits and split again.
    uint64_t bits = (uint64_t(ctx.bitCount[0]) << 32) | ctx.bitCount[1];
    bits += uint64_t(byteCount) << 3;
    // The high half comes first, the order in which Sha256Final puts the count into the block.
    ctx.bitCount[0] = uint32_t(bits >> 32);
    ctx.bitCount[1] = uint32_t(bits);

    const uint8_t* in = static_cast<const uint8_t*>(bytes);
    while (byteCount > 0) {
        // At least 1, because a full buffer is processed and emptied at once. With 60 bytes
        // waiting, an input of 10 fills 4, runs a block and leaves 6.
        const size_t room = 64u - ctx.bufferFill;
        const size_t take = byteCount < room ? byteCount : room;
        std::memcpy(ctx.buffer + ctx.bufferFill, in, take);
        ctx.bufferFill = uint8_t(ctx.bufferFill + take);
        in += take;
        byteCount -= take;
        if (ctx.bufferFill == 64) {
            Sha256ToBigEndianWords(64, ctx.buffer);
            Sha256Transform(ctx);
            ctx.bufferFill = 0;
        }
    }
}

// Pads the message and processes the last block. For 3 bytes, 0x80 goes to position 3, zeros fill
// up to 55 and the last two words hold the count of 24 bits. Afterwards ctx.h is the digest.
void Sha256Final(SSha256Context& ctx)
{
    size_t fill = ctx.bufferFill;
    ctx.buffer[fill++] = 0x80;
    // 55 waiting bytes still fit, as the marker brings fill to 56. With 56 it becomes 57, and a
    // second block is needed.
    if (fill > 56) {
        // No room for the bit count in this block: close it with zeros and
        // put the count into a block of its own.
        std::memset(ctx.buffer + fill, 0, 64 - fill);
        Sha256ToBigEndianWords(64, ctx.buffer);
        Sha256Transform(ctx);
        fill = 0;
    }
    std::memset(ctx.buffer + fill, 0, 56 - fill);
    // Stops at 56 because the two count words are stored as native words already; converting them
    // too would swap their bytes on a little-endian host.
    Sha256ToBigEndianWords(56, ctx.buffer);
    SetBufferWord(ctx.buffer, 14, ctx.bitCount[0]);
    SetBufferWord(ctx.buffer, 15, ctx.bitCount[1]);
    Sha256Transform(ctx);
    ctx.bufferFill = 0;
}

wxString Sha256ToHexString(const SSha256Context& ctx)
{
    return Sha256BytesToHexString(Sha256ToBytes(ctx));
}

// Meaningful after Sha256Final. Shifts take the highest byte of each word first, so 0x6a09e667
// gives 6a 09 e6 67 on any host.
TSha256Bytes Sha256ToBytes(const SSha256Context& ctx)
{
    TSha256Bytes bytes;
    for (size_t i = 0; i < 8; ++i)
        for (size_t k = 0; k < 4; ++k)
            bytes[i * 4 + k] = uint8_t(ctx.h[i] >> (24 - 8 * k));
    return bytes;
}

wxString Sha256BytesToHexString(const TSha256Bytes& bytes)
{
    static const wchar_t kHex[] = L"0123456789abcdef";
    // Wide characters are the string's own, so the text is taken in one
    // piece without a conversion.
    wchar_t text[64];
    for (size_t i = 0; i < bytes.size(); ++i) {
        text[2 * i] = kHex[bytes[i] >> 4];
        text[2 * i + 1] = kHex[bytes[i] & 0xF];
    }
    // The array has no terminating zero, so the length must be passed.
    return wxString(text, 64);
}

// ---------------------------------------------------------------- MD5

namespace
{
inline uint32_t Rotl(uint32_t x, unsigned n)
{
    return (x << n) | (x >> (32 - n));
}

inline uint32_t Md5F(uint32_t x, uint32_t y, uint32_t z) { return (x & y) | (~x & z); }
inline uint32_t Md5G(uint32_t x, uint32_t y, uint32_t z) { return (x & z) | (y & ~z); }
inline uint32_t Md5H(uint32_t x, uint32_t y, uint32_t z) { return x ^ y ^ z; }
inline uint32_t Md5I(uint32_t x, uint32_t y, uint32_t z) { return y ^ (x | ~z); }

// Per-step shift amounts of the four rounds.
const unsigned kMd5Shift[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// floor(abs(sin(i + 1)) * 2^32)
const uint32_t kMd5T[64] = {
    0xd76aa478u, 0xe8c7b756u, 0x242070dbu, 0xc1bdceeeu, 0xf57c0fafu, 0x4787c62au, 0xa8304613u, 0xfd469501u,
    0x698098d8u, 0x8b44f7afu, 0xffff5bb1u, 0x895cd7beu, 0x6b901122u, 0xfd987193u, 0xa679438eu, 0x49b40821u,
    0xf61e2562u, 0xc040b340u, 0x265e5a51u, 0xe9b6c7aau, 0xd62f105du, 0x02441453u, 0xd8a1e681u, 0xe7d3fbc8u,
    0x21e1cde6u, 0xc33707d6u, 0xf4d50d87u, 0x455a14edu, 0xa9e3e905u, 0xfcefa3f8u, 0x676f02d9u, 0x8d2a4c8au,
    0xfffa3942u, 0x8771f681u, 0x6d9d6122u, 0xfde5380cu, 0xa4beea44u, 0x4bdecfa9u, 0xf6bb4b60u, 0xbebfbc70u,
    0x289b7ec6u, 0xeaa127fau, 0xd4ef3085u, 0x04881d05u, 0xd9d4d039u, 0xe6db99e5u, 0x1fa27cf8u, 0xc4ac5665u,
    0xf4292244u, 0x432aff97u, 0xab9423a7u, 0xfc93a039u, 0x655b59c3u, 0x8f0ccc92u, 0xffeff47du, 0x85845dd1u,
    0x6fa87e4fu, 0xfe2ce6e0u, 0xa3014314u, 0x4e0811a1u, 0xf7537e82u, 0xbd3af235u, 0x2ad7d2bbu, 0xeb86d391u,
};

// Writes the lowest byte first whatever the host's order; len must be a multiple of 4. MD5Decode
// is the inverse.
void Md5Encode(uint8_t* output, const uint32_t* input, size_t len)
{
    for (size_t i = 0, j = 0; j < len; ++i, j += 4) {
        output[j] = uint8_t(input[i]);
        output[j + 1] = uint8_t(input[i] >> 8);
        output[j + 2] = uint8_t(input[i] >> 16);
        output[j + 3] = uint8_t(input[i] >> 24);
    }
}
}  // namespace

namespace zowx
{
// Here count[0] is the low half of the bit count, the other way round from the SHA-256 context, so
// that Md5Encode emits it in MD5's order.
void MD5Init(SMd5Context& ctx)
{
    ctx.count[0] = ctx.count[1] = 0;
    ctx.state[0] = 0x67452301u;
    ctx.state[1] = 0xefcdab89u;
    ctx.state[2] = 0x98badcfeu;
    ctx.state[3] = 0x10325476u;
    std::memset(ctx.buffer, 0, sizeof ctx.buffer);
}

void MD5Decode(uint32_t* output, const uint8_t* input, size_t len)
{
    for (size_t i = 0, j = 0; j < len; ++i, j += 4)
        output[i] = uint32_t(input[j]) | (uint32_t(input[j + 1]) << 8) | (uint32_t(input[j + 2]) << 16) |
                    (uint32_t(input[j + 3]) << 24);
}

// Takes raw message bytes, unlike the SHA-256 transform, so MD5Update can pass blocks straight
// from the input.
void MD5Transform(uint32_t state[4], const uint8_t block[64])
{
    uint32_t x[16];
    MD5Decode(x, block, 64);
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (unsigned i = 0; i < 64; ++i) {
        const unsigned round = i / 16;
        uint32_t f;
        unsigned k;
        switch (round) {
        case 0:
            f = Md5F(b, c, d);
            k = i;
            break;
        case 1:
            f = Md5G(b, c, d);
            // Each round visits all 16 words once, in its own order: step 16 takes word 81 % 16 =
            // 1 and step 17 takes word 86 % 16 = 6.
            k = (5 * i + 1) % 16;
            break;
        case 2:
            f = Md5H(b, c, d);
            k = (3 * i + 5) % 16;
            break;
        default:
            f = Md5I(b, c, d);
            k = (7 * i) % 16;
            break;
        }
        // Computed before the variables move on, since it needs the old a and b.
        const uint32_t next = b + Rotl(a + f + x[k] + kMd5T[i], kMd5Shift[round][i % 4]);
        a = d;
        d = c;
        c = b;
        b = next;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    std::memset(x, 0, sizeof x);
}

void MD5Update(SMd5Context& ctx, const uint8_t* input, size_t inputLen)
{
    if (inputLen == 0)
        return;
    // The fill of the buffer is derived from the bit count: 24 bits mean 3 bytes are waiting.
    size_t index = (ctx.count[0] >> 3) & 0x3F;
    uint64_t bits = (uint64_t(ctx.count[1]) << 32) | ctx.count[0];
    bits += uint64_t(inputLen) << 3;
    ctx.count[0] = uint32_t(bits);
    ctx.count[1] = uint32_t(bits >> 32);

    const size_t partLen = 64 - index;
    size_t i = 0;
    if (inputLen >= partLen) {
        std::memcpy(ctx.buffer + index, input, partLen);
        MD5Transform(ctx.state, ctx.buffer);
        // Runs while at least 64 bytes remain. With 3 bytes waiting and 130 coming, 61 complete
        // the first block, 64 are hashed in place and 5 go to the start of the buffer.
        for (i = partLen; i + 63 < inputLen; i += 64)
            MD5Transform(ctx.state, input + i);
        index = 0;
    }
    std::memcpy(ctx.buffer + index, input + i, inputLen - i);
}

void MD5Final(uint8_t digest[16], SMd5Context& ctx)
{
    static const uint8_t kPadding[64] = {0x80};
    uint8_t bits[8];
    // The count must be saved before the padding, because MD5Update counts the padding too.
    Md5Encode(bits, ctx.count, 8);
    const size_t index = (ctx.count[0] >> 3) & 0x3F;
    // Pads to 56 modulo 64 and by at least one byte: 3 waiting bytes get 53, while 56 get 64. The
    // 8 count bytes then complete a block, so the last transform runs inside MD5Update.
    const size_t padLen = index < 56 ? 56 - index : 120 - index;
    MD5Update(ctx, kPadding, padLen);
    MD5Update(ctx, bits, 8);
    Md5Encode(digest, ctx.state, 16);
    std::memset(&ctx, 0, sizeof ctx);
}
}  // namespace zowx

wxMD5::wxMD5()
{
    zowx::MD5Init(m_ctx);
}

wxMD5::~wxMD5()
{
    std::memset(&m_ctx, 0, sizeof m_ctx);
}

void wxMD5::Update(const wxString& text)
{
    // The bytes follow the C library's locale, so text outside ASCII may hash differently under
    // another one. Text that cannot be converted adds nothing to the digest.
    const wxScopedCharBuffer bytes = text.mb_str(wxConvLibc);
    if (!bytes.data())
        return;
    Update(reinterpret_cast<const uint8_t*>(bytes.data()), std::strlen(bytes.data()));
}

void wxMD5::Update(const uint8_t* bytes, size_t byteCount)
{
    zowx::MD5Update(m_ctx, bytes, byteCount);
}

// Ends the calculation: MD5Final zeroes the context and does not restore the starting state, so
// call this once, after the last Update.
uint32_t wxMD5::GetFoldedDigest()
{
    uint8_t d[16];
    zowx::MD5Final(d, m_ctx);
    uint32_t value = 0;
    // XORs the digest's four 4-byte groups together; the first byte of the result becomes the
    // highest of the value.
    for (size_t k = 0; k < 4; ++k)
        value = (value << 8) | uint8_t(d[k] ^ d[k + 4] ^ d[k + 8] ^ d[k + 12]);
    return value;
}
