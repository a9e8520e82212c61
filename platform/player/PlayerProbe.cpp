/*
 * Tests for the player's files first and the web view's back end second, and reports the first
 * that is missing, so a result names one cause at most. The three entry points differ only in how
 * they find the folder, and all end in ProbePlayerFolder.
 */
#include "platform/player/PlayerProbe.h"

#include "foundation/base/Environment.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/webview.h>

namespace NPlayer {

const char kPlayerFolderName[] = "ruffle";

namespace {

const char kPlayerScript[] = "ruffle.js";

bool HasWasmModule(const wxString& folder)
{
    wxDir dir(folder);
    wxString name;
    // The module may have any name ending in .wasm, but must lie directly in the folder.
    return dir.IsOpened() && dir.GetFirst(&name, "*.wasm", wxDIR_FILES);
}

} // namespace

SPlayerProbe ProbePlayer(const wxString& programFolder)
{
    return ProbePlayerFolder(wxFileName(programFolder, wxString()).GetPath() + "/" + kPlayerFolderName);
}

SPlayerProbe ProbePlayerFolder(const wxString& folder)
{
    SPlayerProbe probe;
    if (!wxFileName::FileExists(folder + "/" + kPlayerScript) || !HasWasmModule(folder)) {
        probe.missing = "The player files (" + folder + ")";
        return probe;
    }
    if (!wxWebView::IsBackendAvailable(wxWebViewBackendWebKit)) {
        probe.missing = "The WebKit web view";
        return probe;
    }
    probe.available = true;
    return probe;
}

SPlayerProbe ProbeInstalledPlayer()
{
    return ProbePlayer(wxFileName(zowx::GetProgramFileName()).GetPath());
}

} // namespace NPlayer
