// BMP pictures of 1, 4 or 8 bits a pixel, decoded by the program itself.
// The toolkit's reader writes outside the picture for run-length data whose
// moves or literal runs leave the picture, and reads past a short colour
// table, so no such BMP from outside reaches it; BMPs of 16, 24 or 32 bits
// are left to the toolkit, which reads them within the picture.
#pragma once

#include <wx/image.h>

#include <cstddef>
#include <cstdint>
#include <optional>

namespace zowx
{

// Nothing when the bytes are no BMP with a colour table (the toolkit reads
// those). Otherwise the picture as the toolkit's reader gives it for sound
// files: colours from the table (black for an index past it), rows bottom
// up unless the height is negative, and for run-length data a picture first
// filled with colour 0 whose runs, literal runs and moves are kept inside
// the picture (pixels that would fall outside are dropped). A null image
// when the header, the table or the pixel data run past the bytes.
std::optional<wxImage> DecodeColourTableBmp(const std::uint8_t* bytes, std::size_t count);

}  // namespace zowx
