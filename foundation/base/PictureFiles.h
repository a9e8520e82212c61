// Pictures read from outside the program (files the user adds, drops or
// pastes, templates, thumbnails, album photos). The toolkit's decoders stop
// on internal checks when a header declares an impossible size, so every such
// picture goes through LoadPictureFile: the file is read within a bound, its
// header's kind and size are checked, and only then is it decoded, from
// memory and with the decoder of the kind found (the program's own for GIF and
// for BMP with a colour table, the toolkit's for the others).
#pragma once

#include <wx/image.h>
#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace zowx
{

// The largest picture the program decodes: the limits the document stores.
constexpr int kMaxPictureSide = 16384;
constexpr std::uint64_t kMaxPicturePixels = 1ull << 26;
// The largest picture file read at all.
constexpr std::size_t kMaxPictureFileBytes = std::size_t{256} << 20;
// The most scans a JPEG may have: a progressive decoder goes over the whole
// picture once per scan, so a file of thousands of tiny scans would keep it
// busy for minutes. Encoders write about ten.
constexpr std::size_t kMaxJpegScans = 100;

enum class EPictureKind
{
    kBmp,
    kPng,
    kJpeg,
    kGif,
    kTiff
};

struct SPictureHeader
{
    EPictureKind kind = EPictureKind::kPng;
    int width = 0;
    int height = 0;
};

// The kind and size the bytes' header declares; nothing when the bytes are
// no picture of a kind the program reads, or the header is inconsistent
// (a side of 0 or out of range, an unknown depth or compression). The size
// is not checked against the limits here.
std::optional<SPictureHeader> ReadPictureHeader(const std::uint8_t* bytes, std::size_t count);

// The number of scans a decoder would start in the JPEG bytes before their
// end code, counting no further than limit + 1.
std::size_t CountJpegScans(const std::uint8_t* bytes, std::size_t count, std::size_t limit);

// The toolkit's decoder of the kind.
wxBitmapType GetToolkitType(EPictureKind kind);

// True when the size is within kMaxPictureSide and kMaxPicturePixels.
bool IsPictureSizeAllowed(int width, int height);

struct SPictureLoad
{
    // Null when the file was refused or did not decode.
    wxImage image;
    // The header's size when the header was read (also when the picture was
    // refused as too large); nothing when the file is not a picture.
    std::optional<wxSize> declared;
};

// Decodes the picture in the bytes after checking its header; a null image
// for anything refused (also a JPEG of more than kMaxJpegScans scans). The toolkit's messages are kept quiet.
SPictureLoad LoadPictureFromMemory(const std::uint8_t* bytes, std::size_t count);

// Reads a regular file of at most kMaxPictureFileBytes (a FIFO or a device
// is refused without waiting on it) and decodes it as LoadPictureFromMemory.
SPictureLoad LoadPictureFile(const wxString& path);

}  // namespace zowx
