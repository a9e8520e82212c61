#include "model/archive/PlainPng.h"

#include <libdeflate.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace zolib
{
namespace
{

constexpr std::size_t kChunkFrameBytes = 12;  // length, type and CRC
constexpr std::uint32_t kHeaderBytes = 13;
constexpr std::uint8_t kBitDepth = 8;
constexpr std::uint8_t kColourTypeRgb = 2;
constexpr std::size_t kBytesPerPixel = 3;
// The general decoder refuses a chunk longer than this unless the image's
// size allows more; chunks up to it are read alike by both.
constexpr std::uint32_t kMostIdatBytes = 8000000;
// A zlib stream with a window of 32 KiB (the only size both decoders treat
// alike whatever distances the stream uses).
constexpr std::uint8_t kZlibMethodAndWindow = 0x78;

enum EFilter : std::uint8_t
{
    kFilterNone,
    kFilterSub,
    kFilterUp,
    kFilterAverage,
    kFilterPaeth
};

struct SChunk
{
    const std::uint8_t* type;
    const std::uint8_t* data;
    std::uint32_t length;
};

bool IsType(const SChunk& chunk, const char* type)
{
    return std::memcmp(chunk.type, type, 4) == 0;
}

// The chunk at offset, when it lies whole in the datastream with its CRC right.
bool ReadChunk(const std::uint8_t* png, std::size_t size, std::size_t& offset, SChunk& chunk)
{
    if (size - offset < kChunkFrameBytes)
        return false;
    chunk.length = PngWord(png + offset);
    if (chunk.length > 0x7FFFFFFFu || size - offset - kChunkFrameBytes < chunk.length)
        return false;
    chunk.type = png + offset + 4;
    chunk.data = chunk.type + 4;
    const std::uint32_t crc = PngWord(chunk.data + chunk.length);
    if (libdeflate_crc32(0, chunk.type, std::size_t(chunk.length) + 4) != crc)
        return false;
    offset += kChunkFrameBytes + chunk.length;
    return true;
}

std::uint8_t Paeth(int a, int b, int c)
{
    const int pa = std::abs(b - c);
    const int pb = std::abs(a - c);
    const int pc = std::abs(a + b - 2 * c);
    if (pa <= pb && pa <= pc)
        return std::uint8_t(a);
    return std::uint8_t(pb <= pc ? b : c);
}

// Undoes one row's filter from in into out, above being the row decoded
// before it (zeros for the first). The rows are decoded in place: out lies
// before in and may overlap it, so every step reads its bytes of in before
// it writes out; above lies wholly before out.
bool Unfilter(std::uint8_t filter, const std::uint8_t* in, const std::uint8_t* above, std::uint8_t* out,
              std::size_t bytes)
{
    constexpr std::size_t n = kBytesPerPixel;
    switch (filter) {
    case kFilterNone:
        std::memmove(out, in, bytes);
        return true;
    case kFilterSub: {
        // The three channels' running sums stay in registers.
        std::uint8_t r = 0, g = 0, b = 0;
        for (std::size_t i = 0; i < bytes; i += n) {
            r = std::uint8_t(r + in[i]);
            g = std::uint8_t(g + in[i + 1]);
            b = std::uint8_t(b + in[i + 2]);
            out[i] = r;
            out[i + 1] = g;
            out[i + 2] = b;
        }
        return true;
    }
    case kFilterUp: {
        std::size_t i = 0;
#if defined(__SSE2__)
        for (; i + 16 <= bytes; i += 16) {
            const __m128i sum = _mm_add_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i)),
                                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(above + i)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), sum);
        }
#endif
        for (; i < bytes; ++i)
            out[i] = std::uint8_t(in[i] + above[i]);
        return true;
    }
    case kFilterAverage:
        for (std::size_t i = 0; i < n; ++i)
            out[i] = std::uint8_t(in[i] + (above[i] >> 1));
        for (std::size_t i = n; i < bytes; ++i)
            out[i] = std::uint8_t(in[i] + ((out[i - n] + above[i]) >> 1));
        return true;
    case kFilterPaeth:
        for (std::size_t i = 0; i < n; ++i)
            out[i] = std::uint8_t(in[i] + above[i]);
        for (std::size_t i = n; i < bytes; ++i)
            out[i] = std::uint8_t(in[i] + Paeth(out[i - n], above[i], above[i - n]));
        return true;
    default:
        return false;
    }
}

struct SMallocFree
{
    void operator()(std::uint8_t* p) const { std::free(p); }
};

struct SDecompressorFree
{
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

}  // namespace

bool DecodePlainPng(const std::uint8_t* png, std::size_t size, std::uint32_t maxSide, std::uint64_t maxPixels,
                    wxImage& image)
{
    if (size < sizeof kPngSignature || std::memcmp(png, kPngSignature, sizeof kPngSignature) != 0)
        return false;
    std::size_t offset = sizeof kPngSignature;
    SChunk chunk{};
    if (!ReadChunk(png, size, offset, chunk) || !IsType(chunk, "IHDR") || chunk.length != kHeaderBytes)
        return false;
    const std::uint32_t width = PngWord(chunk.data);
    const std::uint32_t height = PngWord(chunk.data + 4);
    const std::uint8_t* format = chunk.data + 8;  // depth, colour type, compression, filter, interlace
    if (width == 0 || height == 0 || width > maxSide || height > maxSide || std::uint64_t(width) * height > maxPixels)
        return false;
    if (format[0] != kBitDepth || format[1] != kColourTypeRgb || format[2] != 0 || format[3] != 0 || format[4] != 0)
        return false;

    // At most one sBIT, with each channel's depth within the bit depth, then
    // the IDAT chunks one after another, then IEND at the very end.
    bool sawBits = false;
    std::vector<SChunk> idat;
    std::size_t streamBytes = 0;
    for (;;) {
        if (!ReadChunk(png, size, offset, chunk))
            return false;
        if (IsType(chunk, "IDAT")) {
            if (chunk.length == 0 || chunk.length > kMostIdatBytes)
                return false;
            idat.push_back(chunk);
            streamBytes += chunk.length;
        } else if (IsType(chunk, "IEND")) {
            if (idat.empty() || chunk.length != 0 || offset != size)
                return false;
            break;
        } else if (IsType(chunk, "sBIT") && idat.empty() && !sawBits && chunk.length == kBytesPerPixel) {
            for (std::uint32_t i = 0; i < chunk.length; ++i)
                if (chunk.data[i] == 0 || chunk.data[i] > kBitDepth)
                    return false;
            sawBits = true;
        } else {
            return false;
        }
    }

    // The zlib stream, in place when it is in one chunk.
    std::unique_ptr<std::uint8_t[]> joined;
    const std::uint8_t* stream = idat.front().data;
    if (idat.size() > 1) {
        joined.reset(new std::uint8_t[streamBytes]);
        std::size_t at = 0;
        for (const SChunk& part : idat) {
            std::memcpy(joined.get() + at, part.data, part.length);
            at += part.length;
        }
        stream = joined.get();
    }
    if (stream[0] != kZlibMethodAndWindow)
        return false;

    // The rows are inflated into the picture's own memory, each behind its
    // filter byte, and decoded in place towards its start.
    const std::size_t rowBytes = std::size_t(width) * kBytesPerPixel;
    const std::size_t filteredBytes = (rowBytes + 1) * height;
    std::unique_ptr<std::uint8_t, SMallocFree> pixels(static_cast<std::uint8_t*>(std::malloc(filteredBytes)));
    std::unique_ptr<libdeflate_decompressor, SDecompressorFree> inflater(libdeflate_alloc_decompressor());
    if (!pixels || !inflater)
        return false;
    std::size_t usedIn = 0;
    std::size_t madeOut = 0;
    if (libdeflate_zlib_decompress_ex(inflater.get(), stream, streamBytes, pixels.get(), filteredBytes, &usedIn,
                                      &madeOut) != LIBDEFLATE_SUCCESS ||
        usedIn != streamBytes || madeOut != filteredBytes)
        return false;
    joined.reset();

    const std::vector<std::uint8_t> zeros(rowBytes, 0);
    const std::uint8_t* above = zeros.data();
    std::uint8_t* out = pixels.get();
    const std::uint8_t* in = pixels.get();
    for (std::uint32_t y = 0; y < height; ++y) {
        if (!Unfilter(in[0], in + 1, above, out, rowBytes))
            return false;
        above = out;
        out += rowBytes;
        in += rowBytes + 1;
    }
    wxImage decoded;
    decoded.SetData(pixels.release(), int(width), int(height));  // takes the malloc'ed block over
    image = decoded;
    return true;
}

}  // namespace zolib
