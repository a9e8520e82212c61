// Any bytes given to the checked picture loader: it returns, reads nothing
// outside them (ASan watches), no internal check of the toolkit's decoders
// fails (that would be the dialog that can end the program), and what it
// decodes has the size its header declared, within the limits. A JPEG that
// decodes has no more scans than the bound (the seed jpeg-scan-bomb.jpg is
// over it), so no input makes the decoder go over the picture without end.
#include "foundation/base/PictureFiles.h"

#include <wx/image.h>
#include <wx/init.h>

#include <cstdlib>

namespace
{

void AbortOnAssert(const wxString&, int, const wxString&, const wxString&, const wxString&)
{
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    wxInitialize();
    wxInitAllImageHandlers();
    wxSetAssertHandler(AbortOnAssert);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const zowx::SPictureLoad load = zowx::LoadPictureFromMemory(data, size);
    if (!load.image.IsOk())
        return 0;
    if (!load.declared || !zowx::IsPictureSizeAllowed(load.image.GetWidth(), load.image.GetHeight()))
        std::abort();
    const std::optional<zowx::SPictureHeader> header = zowx::ReadPictureHeader(data, size);
    if (header && header->kind == zowx::EPictureKind::kJpeg &&
        zowx::CountJpegScans(data, size, zowx::kMaxJpegScans) > zowx::kMaxJpegScans)
        std::abort();
    return 0;
}
