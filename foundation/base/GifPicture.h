// The first frame of a GIF, decoded by the program itself. The toolkit's
// GIF decoder reads outside its buffers on damaged picture data (a crash
// that no header check can rule out, since it parses the blocks after a
// frame differently), so no GIF from outside reaches it.
#pragma once

#include <wx/image.h>

#include <cstddef>
#include <cstdint>

namespace zowx
{

// The picture of the first frame, as the toolkit's GIF reader gives it: the
// frame's size, colours from its own table or else the global one (black
// past the table), and the transparent colour of the graphic control before
// it as the mask colour (magenta, a magenta of the picture's own moved to
// blue 254). Decoding ends at the end code, once the frame is full, or at
// the data's last block; pixels never reached keep colour 0. A null image
// when there is no frame, the frame's size is outside the picture limits,
// its blocks run past the bytes, or a code is not in the table yet.
wxImage DecodeGifFirstFrame(const std::uint8_t* bytes, std::size_t count);

}  // namespace zowx
