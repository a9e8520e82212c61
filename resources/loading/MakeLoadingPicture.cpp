// Writes the loading page's picture: a component of one page whose first
// item is a grey disc. Usage: make_loading_picture <output file>
#include "model/archive/Archive.h"
#include "model/document/ZoDataObjects.h"
#include "model/document/ZoPage.h"
#include "model/items/ZoItemClasses.h"

#include <wx/filefn.h>
#include <wx/init.h>
#include <wx/wfstream.h>

#include <cstdio>

namespace
{
    const double kDiscSize = 48.0;
    // All three colour bytes are equal, so their order does not matter. The cast is needed because
    // the value exceeds a signed int.
    const int kDiscColour = static_cast<int>(0xFF909090u);

    // Builds from the inside out: the disc goes into the page and the page into the part that is
    // serialized.
    std::shared_ptr<CZoPartOfDoc> MakePicture()
    {
        auto disc = CZoOvalItem::Create();
        disc->SetSize(zowx::geom::CPointF(kDiscSize, kDiscSize));
        disc->SetSingleColor(kDiscColour);
        auto page = CZoPage::Create();
        page->AppendItem(disc);
        auto part = CZoPartOfDoc::Create();
        part->AddObjects({page});
        return part;
    }
}

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: make_loading_picture <output file>\n");
        return 2;
    }
    wxInitializer init;
    const wxString path = wxString::FromUTF8(argv[1]);
    // Written under a temporary name first, so a failed run leaves an earlier output file as it
    // was.
    const wxString temporary = path + ".part";
    {
        wxFileOutputStream out(temporary);
        if (!out.IsOk())
            return 1;
        try
        {
            CZoArchive archive(out);
            MakePicture()->Serialize(archive);
            archive.CheckStream();
        }
        catch (CZoArchive::failed_to_archive)
        {
            return 1;
        }
        // Closing can still fail while the last bytes are flushed, so it is checked before the
        // rename.
        if (!out.Close())
            return 1;
    }
    // The stream's block has ended, so the file is closed; true allows replacing an existing file.
    return wxRenameFile(temporary, path, true) ? 0 : 1;
}
