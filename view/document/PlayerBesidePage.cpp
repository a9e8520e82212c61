/*
 * Copies the files directly inside the player folder to the player's folder beside the page. Each
 * source is read whole into memory and written only if the copy already there is missing or
 * differs. The first failure ends the run with its path in failedPath, and the copies made before
 * it stay.
 */
#include "view/document/PlayerBesidePage.h"

#include "view/document/AtomicFileWrite.h"
#include "foundation/base/Environment.h"
#include "platform/player/PlayerProbe.h"

#include <wx/dir.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <vector>

// The folder part must match NPlayer::kPlayerFolderName, where LayPlayerBeside puts the files, or
// the page will not find the script.
const char kPagePlayerScript[] = "ruffle/ruffle.js";

namespace
{

bool ReadWhole(const wxString& path, std::vector<char>& bytes)
{
    const wxLogNull quiet;
    wxFile file;
    if (!wxFileName::FileExists(path) || !file.Open(path))
        return false;
    const wxFileOffset length = file.Length();
    if (length < 0)
        return false;
    bytes.resize(static_cast<size_t>(length));
    // An empty file counts as read; a short read does not.
    return length == 0 || file.Read(bytes.data(), bytes.size()) == static_cast<ssize_t>(length);
}

bool WriteWhole(const wxString& path, const std::vector<char>& bytes)
{
    return WriteFileAtomically(path, [&bytes](wxOutputStream& out) {
               out.Write(bytes.data(), bytes.size());
               return out.LastWrite() == bytes.size();
           }) == EFileWriteResult::kWritten;
}

}  // namespace

wxString InstalledPlayerFolder()
{
    return wxFileName(zowx::GetProgramFileName()).GetPath() + "/" + NPlayer::kPlayerFolderName;
}

SPlayerBesidePage LayPlayerBeside(const wxString& pageFolder, const wxString& playerFolder)
{
    SPlayerBesidePage result;
    wxArrayString sources;
    {
        const wxLogNull quiet;
        // Without wxDIR_DIRS the search stays out of subfolders. A missing folder leaves the list
        // empty and fails below like an empty one.
        if (wxDir::Exists(playerFolder))
            wxDir::GetAllFiles(playerFolder, &sources, wxEmptyString, wxDIR_FILES);
    }
    if (sources.empty()) {
        result.failedPath = playerFolder;
        return result;
    }
    sources.Sort();
    const wxString target = pageFolder + "/" + NPlayer::kPlayerFolderName;
    {
        const wxLogNull quiet;
        // With wxPATH_MKDIR_FULL a folder that already exists is a success, so publishing to the
        // same place again works.
        if (!wxFileName::Mkdir(target, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL)) {
            result.failedPath = target;
            return result;
        }
    }
    std::vector<char> bytes;
    std::vector<char> present;
    for (const wxString& source : sources) {
        const wxString copy = target + "/" + wxFileName(source).GetFullName();
        if (!ReadWhole(source, bytes)) {
            result.failedPath = source;
            return result;
        }
        // The result of the read has to be tested first: when the copy is missing, present still
        // holds the bytes of an earlier file.
        if (ReadWhole(copy, present) && present == bytes)
            continue;
        if (!WriteWhole(copy, bytes)) {
            result.failedPath = copy;
            return result;
        }
        ++result.copied;
    }
    result.ok = true;
    return result;
}
