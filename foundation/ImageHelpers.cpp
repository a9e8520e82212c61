/*
 * Decodes PNG bytes through a memory stream, treating null as empty input.
 */
#include "foundation/ImageHelpers.h"

#include <wx/mstream.h>

wxImage LoadPngFromMemory(const void* bytes, std::size_t length)
{
    if (!bytes)
        length = 0;
    wxMemoryInputStream stream(bytes, length);
    return wxImage(stream, wxBITMAP_TYPE_PNG, -1);
}
