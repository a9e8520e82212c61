// The preview window: a freshly published movie played inside the player
// shell with its control bar, sized to the largest zoom step that fits the
// screen; and the same window for the About movie, with the version and an
// OK button below it.
#pragma once

#include <wx/dialog.h>
#include <wx/string.h>

#include <functional>

class CSwfCtrl;

class CSwfViewDlg : public wxDialog
{
public:
    CSwfViewDlg() = default;

    void SetMovie(const wxString& path, int width, int height, const wxString& title);
    // The folder and file the movie may read (see CPlayerControl).
    void SetServed(const wxString& root, const wxString& folder, const wxString& file);

    virtual void CreateTopSizer();
    virtual void AddPlayerControl();
    virtual bool Create(wxWindow* parent);
    virtual void AddContent();
    virtual void AddExtras() {}

    CSwfCtrl* GetPlayer() const { return m_player; }

private:
    void OnCharHook(wxKeyEvent& event);

    wxString m_path;
    int m_width = 0;
    int m_height = 0;
    wxString m_title;
    wxString m_servedRoot;
    wxString m_servedFolder;
    wxString m_servedFile;
    CSwfCtrl* m_player = nullptr;
};

class CAboutSwfViewDlg : public CSwfViewDlg
{
public:
    void AddExtras() override;
};

class CSwfViewer
{
public:
    virtual ~CSwfViewer() = default;

    // Publishes nothing: shows the movie at moviePath (in the run folder) in
    // the player shell; false when the player is missing or the preview's
    // files could not be written (a message says so).
    bool Preview(wxWindow* parent, const wxString& moviePath, const wxSize& movieSize, float frameRate,
                 int backgroundColor, bool loop);
    bool ShowAboutMovie(wxWindow* parent, const wxString& moviePath, int width, int height);

    // Shows its message when the player cannot run.
    virtual bool IsPlayerInstalled();
    // The zoom step for the movie on the screen nearest the parent.
    int ChooseZoom(wxWindow* parent, const wxSize& movie);
    // The notice of a reduced preview, until the user turns it off for the run.
    virtual void WarnZoomed(wxWindow* parent, int percent);

    // Runs the dialog modally with the other windows disabled (tests replace
    // it to look at the dialog first; null restores it).
    using TModalRunner = std::function<int(wxDialog&)>;
    static TModalRunner SetModalRunner(TModalRunner runner);

private:
    bool RunDialog(CSwfViewDlg& dialog, wxWindow* parent);
};

// The caption height of the parent's window system: its outer height less
// its client height, else 26.
int GetCaptionHeight(wxWindow* parent);
