// Writes a new, empty document to the path given, as the program saves one:
// the starting file of the program's run under the address sanitizer.
#include "commands/ZoFlashDocument.h"

#include <wx/init.h>
#include <wx/wfstream.h>

#include <cstdio>

namespace {

constexpr int kUsageError = 2;
constexpr int kWriteError = 1;

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE.zof\n", argv[0]);
        return kUsageError;
    }
    wxInitializer init;
    if (!init.IsOk()) {
        std::fprintf(stderr, "%s: the toolkit did not start\n", argv[0]);
        return kWriteError;
    }
    bool written = false;
    {
        CZoFlashDocument doc;
        wxFileOutputStream out(wxString::FromUTF8(argv[1]));
        written = out.IsOk() && doc.SaveToStream(out) && out.Close();
    }
    if (!written) {
        std::fprintf(stderr, "%s: could not write %s\n", argv[0], argv[1]);
        return kWriteError;
    }
    return 0;
}
