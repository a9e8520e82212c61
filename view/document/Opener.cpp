/*
 * Hands addresses and files to the wxWidgets launchers unless a replacement opener is installed;
 * g_opener is never null.
 */
#include "view/document/Opener.h"

#include <wx/utils.h>

namespace {

class CDesktopOpener : public IOpener
{
public:
    bool OpenUrl(const wxString& url) override { return wxLaunchDefaultBrowser(url); }
    bool OpenFile(const wxString& path) override { return wxLaunchDefaultApplication(path); }
};

CDesktopOpener g_desktopOpener;
IOpener* g_opener = &g_desktopOpener;

} // namespace

IOpener& GetOpener()
{
    return *g_opener;
}

IOpener* SetOpener(IOpener* opener)
{
    // The desktop's opener is answered as nullptr, which installs it again when passed back.
    IOpener* previous = g_opener == &g_desktopOpener ? nullptr : g_opener;
    g_opener = opener ? opener : &g_desktopOpener;
    return previous;
}
