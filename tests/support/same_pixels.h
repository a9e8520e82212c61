// Whether two pictures are the same pixel for pixel: size, colours and, when
// they have one, alpha.
#pragma once

#include <wx/image.h>

#include <cstddef>
#include <cstring>

inline bool SamePixels(const wxImage& a, const wxImage& b)
{
    if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize() || a.HasAlpha() != b.HasAlpha())
        return false;
    const size_t pixels = size_t(a.GetWidth()) * size_t(a.GetHeight());
    return std::memcmp(a.GetData(), b.GetData(), pixels * 3) == 0 &&
           (!a.HasAlpha() || std::memcmp(a.GetAlpha(), b.GetAlpha(), pixels) == 0);
}
