// What the toolkit's own reader makes of picture bytes, and whether two
// decoded pictures are the same pixel for pixel, mask included.
#pragma once

#include "tests/support/hostile_files.h"

#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <algorithm>

namespace qztest
{

inline wxImage ToolkitDecode(const hostile::Bytes& bytes, wxBitmapType type)
{
    wxLogNull quiet;
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxImage image;
    image.LoadFile(in, type);
    return image;
}

inline bool SameImage(const wxImage& a, const wxImage& b)
{
    if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize() || a.HasMask() != b.HasMask())
        return false;
    if (a.HasMask() && (a.GetMaskRed() != b.GetMaskRed() || a.GetMaskGreen() != b.GetMaskGreen() ||
                        a.GetMaskBlue() != b.GetMaskBlue()))
        return false;
    const std::size_t bytes = 3u * static_cast<std::size_t>(a.GetWidth()) * static_cast<std::size_t>(a.GetHeight());
    return std::equal(a.GetData(), a.GetData() + bytes, b.GetData());
}

}  // namespace qztest
