// The SWF player control: a window that plays one movie with the player of
// the program folder, drawn by a WebKit web view. It tells its parent when
// the movie's first frame shows, that loading failed, or that the player
// crashed and plays the movie again from its start, by a
// NPlayer::EVT_PLAYER_STATE command event (an EPlayerState, with the reason
// as its text).
#pragma once

#include <wx/panel.h>

#include <memory>

class wxWebView;
class wxWebViewEvent;

namespace NPlayer {

wxDECLARE_EVENT(EVT_PLAYER_STATE, wxCommandEvent);

enum EPlayerState
{
    kMovieFailed = 0,
    kMovieShown = 1,
    // The player crashed; a fresh one starts the movie over and tells again.
    kMovieRestarting = 2,
};

// Before the toolkit starts (and again before the first web view): where the
// character-type or messages locale is "C" or "POSIX" (in any encoding) it
// becomes en_US.UTF-8, since the web view passes it to the player as its
// language and the player does not start with "C". Numbers and the other
// categories stay as they were.
void PrepareLocaleForPlayer();

class CPlayerControl : public wxPanel
{
public:
    CPlayerControl();
    ~CPlayerControl() override;

    // The folder holding the player's files; the program folder's by
    // default. Set before Create.
    void SetPlayerFolder(const wxString& folder) { m_playerFolder = folder; }

    // Makes the window with the size as its minimum size. False when the
    // player is not there (its files or the web view's WebKit back end).
    bool Create(wxWindow* parent, const wxSize& size, const wxString& name);

    // Lets a movie read files from an ancestor of its own folder (the
    // preview's "../"); the next LoadMovie uses it.
    void SetServedRoot(const wxString& folder) { m_servedRoot = folder; }

    // Narrows what a movie may read under the served root to the files under
    // folder and the one file (both in real-path form after links); the
    // player's own files are not affected. Empty values lift the limit.
    void LimitServedFiles(const wxString& folder, const wxString& file);

    // Lets the movie load files and movies that the control serves (off by
    // default); set before LoadMovie.
    void AllowMovieLoads(bool allow) { m_movieLoads = allow; }
    // The text the control shows until the movie's first frame; set before
    // LoadMovie.
    void SetLoadingText(const wxString& text) { m_loadingText = text; }

    // Plays the movie; false when it cannot be served. A player that crashes,
    // while it starts or while it plays, is started afresh on the movie a
    // few times before the control tells of the failure.
    bool LoadMovie(const wxString& path);

    wxWebView* GetWebView() const { return m_web; }

private:
    void OnNavigating(wxWebViewEvent& event);
    void OnScriptMessage(wxWebViewEvent& event);
    void Tell(int state, const wxString& reason);
    void LoadPage();

    wxWebView* m_web = nullptr;
    class CSchemeHandler;
    std::unique_ptr<CSchemeHandler> m_handler;
    wxString m_servedRoot;
    wxString m_playerFolder;
    wxString m_limitFolder;
    wxString m_limitFile;
    bool m_movieLoads = false;
    wxString m_loadingText;
    int m_restarts = 0;
};

} // namespace NPlayer
