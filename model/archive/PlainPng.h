#pragma once
// The quick decoder of the pictures a document holds. This program writes
// them as 8-bit RGB PNG datastreams that are not interlaced: IHDR, one sBIT,
// IDAT chunks and IEND. Such a datastream is decoded here in one pass, its
// whole zlib stream into a buffer of the size IHDR gives. Every other
// datastream, and every one with anything out of the ordinary (a CRC or the
// zlib checksum wrong, a stream too short or too long, an unknown chunk or
// filter), is left to the general PNG decoder, which decides whether to
// refuse it: so a picture decoded here has the general decoder's pixels, and
// the same pictures are refused either way.
#include <wx/image.h>

#include <cstddef>
#include <cstdint>

namespace zolib
{

// The eight bytes every PNG datastream begins with.
inline constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// A PNG field of four bytes, most significant first.
inline std::uint32_t PngWord(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// Decodes png into image and gives true when it is of the plain kind above
// and at most maxSide pixels on each side and maxPixels in all; gives false,
// leaving image untouched, for every other datastream.
bool DecodePlainPng(const std::uint8_t* png, std::size_t size, std::uint32_t maxSide, std::uint64_t maxPixels,
                    wxImage& image);

}  // namespace zolib
