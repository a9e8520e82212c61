// The files of one preview: the zoom that fits the screen, the player
// shell's frame rate, the parameter line the shell reads, and the private
// folder they are written into.
#pragma once

#include "foundation/base/Environment.h"

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <cstdint>
#include <string>
#include <vector>

namespace NSwfPreview
{

// The caption height used when the window system does not tell it.
constexpr int kDefaultCaptionHeight = 26;
// The smallest area a preview counts on, whatever the screen says.
constexpr int kMinUsableWidth = 640;
constexpr int kMinUsableHeight = 480;
// The narrowest player: the shell's control bar needs it.
constexpr int kMinPlayerWidth = 480;

// The largest zoom step at which the movie and its bar fit the work area
// (the primary area when the nearest one is empty), in percent; 1 when none.
int ChooseZoomStep(const wxRect& nearestWorkArea, const wxRect& primaryWorkArea, int captionHeight,
                   const wxSize& movie);
// The player's size for the movie at the zoom: at least 480 wide, the bar
// below.
wxSize PlayerSizeFor(const wxSize& movie, int zoom);

// The movie with its frame rate set (8.8 fixed point, truncated) and its
// body stored uncompressed (signature FWS); the rest as it was, the length
// field too. False, leaving bytes alone, when they are not a movie header
// or the compressed body does not inflate.
bool PatchFrameRate(std::vector<uint8_t>& bytes, double frameRate);

// Percent-encodes everything but letters, digits and "-._~/" (UTF-8), so a
// value cannot add or change variables of the line.
std::string EncodeValue(const wxString& value);

// The one line of "previewinfo.txt" for a movie in the folder above.
std::string MakePreviewInfoLine(const wxString& movieFileName, const wxSize& movie, int backgroundColor, int zoom,
                                bool loop);

// A new private folder in the run folder and what is written into it: every
// file is new (never through a planted name or link), mode 0600, written
// whole; sub-folders 0700. Exactly what was written is removed with the
// object, then the folder itself.
class CPreviewFolder
{
public:
    CPreviewFolder() = default;
    ~CPreviewFolder();
    CPreviewFolder(const CPreviewFolder&) = delete;
    CPreviewFolder& operator=(const CPreviewFolder&) = delete;

    // False when the folder cannot be made.
    bool Create();
    const wxString& GetPath() const { return m_path; }

    // relative is a name, or "folder/name" under a folder made here; false
    // when the file exists already or cannot be written whole.
    bool WriteFile(const wxString& relative, const void* bytes, size_t size);
    bool MakeFolder(const wxString& relative);

private:
    void RemoveWritten();

    zowx::zoTempDirCreator m_creator;
    wxString m_path;
    std::vector<wxString> m_files;
    std::vector<wxString> m_folders;
};

// The preview's folder with the shell (rate patched), its images and the
// parameter line; the movie lies in the folder above. False when any file
// fails; the folder object removes what was written.
bool WritePreviewFolder(CPreviewFolder& folder, const wxString& moviePath, const wxSize& movie, double frameRate,
                        int backgroundColor, int zoom, bool loop);

}  // namespace NSwfPreview
