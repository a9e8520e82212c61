#include "platform/player/PlayerControl.h"
#include "platform/player/PlayerProbe.h"
#include "platform/player/PlayerScheme.h"

#include "foundation/base/Environment.h"

#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/sizer.h>
#include <wx/webview.h>

#include <climits>
#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace NPlayer {

wxDEFINE_EVENT(EVT_PLAYER_STATE, wxCommandEvent);

namespace {

const char kMessageHandler[] = "qzplayer";
const char kPlayerLocale[] = "en_US.UTF-8";

// The player crashes now and then (a memory fault inside its renderer, seen
// about once in some hundred movies under load), while it starts or in its
// first seconds of playing; a fresh start plays the movie. A movie that
// crashes it every time fails after this many fresh starts.
const int kRestartsAfterCrash = 2;

// The categories from which the web view takes the player's language. Both
// name no language in the "C" locale; neither changes how numbers read.
struct SLocaleCategory
{
    int id;
    const char* variable;
};
const SLocaleCategory kPlayerCategories[] = {{LC_CTYPE, "LC_CTYPE"}, {LC_MESSAGES, "LC_MESSAGES"}};

// "C", "POSIX" and their encodings ("C.UTF-8") name no language.
bool IsPlainLocale(const char* name)
{
    if (!name || !*name)
        return true;
    const std::string text(name);
    const std::string language = text.substr(0, text.find_first_of(".@"));
    return language == "C" || language == "POSIX";
}

// The real path, links resolved; empty when it does not exist.
wxString RealPathOf(const wxString& path)
{
    char resolved[PATH_MAX];
    if (path.empty() || !realpath(path.fn_str(), resolved))
        return wxString();
    return wxString(resolved, wxConvFile);
}

wxString PlayerFolder()
{
    return wxFileName(zowx::GetProgramFileName()).GetPath() + "/" + kPlayerFolderName;
}

} // namespace

// The web view's handler of the player's scheme.
class CPlayerControl::CSchemeHandler : public wxWebViewHandler
{
public:
    explicit CSchemeHandler(const wxString& playerFolder);

    void SetMovie(const wxString& movieAddress, const wxString& movieRoot, bool movieLoads,
                  const wxString& loadingText);
    void SetLimit(const wxString& folder, const wxString& file);
    wxFSFile* GetFile(const wxString& uri) override;

private:
    bool IsAllowed(const wxString& realPath) const;

    wxString m_playerFolder;
    bool m_limited = false;
    bool m_movieLoads = false;
    wxString m_loadingText;
    wxString m_limitFolder;
    wxString m_limitFile;
    wxString m_movieAddress;
    wxString m_movieRoot;
};

CPlayerControl::CSchemeHandler::CSchemeHandler(const wxString& playerFolder)
    : wxWebViewHandler(kSchemeName), m_playerFolder(playerFolder)
{
}

void CPlayerControl::CSchemeHandler::SetMovie(const wxString& movieAddress, const wxString& movieRoot, bool movieLoads,
                                              const wxString& loadingText)
{
    m_movieLoads = movieLoads;
    m_loadingText = loadingText;
    m_movieAddress = movieAddress;
    m_movieRoot = movieRoot;
}

void CPlayerControl::CSchemeHandler::SetLimit(const wxString& folder, const wxString& file)
{
    // A limit that names nothing existing lets no movie file through.
    m_limited = !folder.empty() || !file.empty();
    m_limitFolder = RealPathOf(folder);
    m_limitFile = RealPathOf(file);
}

bool CPlayerControl::CSchemeHandler::IsAllowed(const wxString& realPath) const
{
    if (!m_limited)
        return true;
    const wxString player = RealPathOf(m_playerFolder);
    if (!player.empty() && realPath.StartsWith(player + "/"))
        return true;
    return (!m_limitFolder.empty() && realPath.StartsWith(m_limitFolder + "/")) ||
           (!m_limitFile.empty() && realPath == m_limitFile);
}

wxFSFile* CPlayerControl::CSchemeHandler::GetFile(const wxString& uri)
{
    const SServedFile served = ResolveAddress(uri, m_playerFolder, m_movieRoot);
    if (served.kind == SServedFile::kFile && !IsAllowed(served.path))
        return nullptr;
    if (served.kind == SServedFile::kPage) {
        const std::string page = MakePlayerPage(m_movieAddress, m_movieLoads, m_loadingText);
        wxMemoryOutputStream out;
        out.Write(page.data(), page.size());
        return new wxFSFile(new wxMemoryInputStream(out), uri, served.mimeType, wxString(), wxDateTime::Now());
    }
    if (served.kind == SServedFile::kFile) {
        auto stream = std::make_unique<wxFFileInputStream>(served.path);
        if (!stream->IsOk())
            return nullptr;
        return new wxFSFile(stream.release(), uri, served.mimeType, wxString(), wxDateTime::Now());
    }
    return nullptr;
}

namespace {

// The web view back end binds a scheme to the first view that registers it,
// for the whole process, and ignores later registrations: a second player
// would be served through a view already destroyed. One view that is never
// destroyed registers the scheme, and its handler passes each request to
// the newest player still alive (players run one at a time, in modal
// dialogs).
class CSchemeRouter : public wxWebViewHandler
{
public:
    CSchemeRouter() : wxWebViewHandler(kSchemeName) {}
    wxFSFile* GetFile(const wxString& uri) override
    {
        return Players().empty() ? nullptr : Players().back()->GetFile(uri);
    }
    static std::vector<wxWebViewHandler*>& Players()
    {
        static std::vector<wxWebViewHandler*> players;
        return players;
    }
};

void RegisterSchemeOnce()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    // Never created as a window and never deleted: it only carries the
    // registration.
    wxWebView* carrier = wxWebView::New(wxWebViewBackendWebKit);
    carrier->RegisterHandler(wxSharedPtr<wxWebViewHandler>(new CSchemeRouter));
}

} // namespace

void PrepareLocaleForPlayer()
{
    const char* all = std::getenv("LC_ALL");
    if (all && *all && IsPlainLocale(all)) {
        // LC_ALL would hide the categories set below: the same plain locale
        // through LANG.
        setenv("LANG", all, 1);
        unsetenv("LC_ALL");
    }
    const char* lang = std::getenv("LANG");
    for (const SLocaleCategory& category : kPlayerCategories) {
        const char* own = std::getenv(category.variable);
        if (IsPlainLocale(own && *own ? own : lang))
            setenv(category.variable, kPlayerLocale, 1);
        // Once the toolkit has started, the process's own setting counts.
        if (IsPlainLocale(std::setlocale(category.id, nullptr)))
            std::setlocale(category.id, kPlayerLocale);
    }
}

CPlayerControl::CPlayerControl() = default;

CPlayerControl::~CPlayerControl()
{
    auto& players = CSchemeRouter::Players();
    players.erase(std::remove(players.begin(), players.end(), m_handler.get()), players.end());
}

bool CPlayerControl::Create(wxWindow* parent, const wxSize& size, const wxString& name)
{
    if (m_playerFolder.empty())
        m_playerFolder = PlayerFolder();
    if (!ProbePlayerFolder(m_playerFolder).available)
        return false;
    PrepareLocaleForPlayer();
    if (!wxPanel::Create(parent, wxID_ANY, wxDefaultPosition, size, wxBORDER_NONE, name))
        return false;
    SetMinSize(size);
    m_web = wxWebView::New(wxWebViewBackendWebKit);
    RegisterSchemeOnce();
    m_handler = std::make_unique<CSchemeHandler>(m_playerFolder);
    CSchemeRouter::Players().push_back(m_handler.get());
    if (!m_web->Create(this, wxID_ANY, wxWebViewDefaultURLStr, wxDefaultPosition, size)) {
        delete m_web;
        m_web = nullptr;
        return false;
    }
    m_web->EnableContextMenu(false);
    m_web->AddScriptMessageHandler(kMessageHandler);
    m_web->Bind(wxEVT_WEBVIEW_NAVIGATING, &CPlayerControl::OnNavigating, this);
    m_web->Bind(wxEVT_WEBVIEW_SCRIPT_MESSAGE_RECEIVED, &CPlayerControl::OnScriptMessage, this);
    m_web->Bind(wxEVT_WEBVIEW_ERROR,
                [this](wxWebViewEvent& e) { Tell(kMovieFailed, e.GetURL() + ": " + e.GetString()); });
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_web, 1, wxEXPAND);
    SetSizer(sizer);
    return true;
}

void CPlayerControl::LimitServedFiles(const wxString& folder, const wxString& file)
{
    m_limitFolder = folder;
    m_limitFile = file;
}

bool CPlayerControl::LoadMovie(const wxString& path)
{
    if (!m_web)
        return false;
    const wxString folder = wxFileName(path).GetPath();
    const wxString root = m_servedRoot.empty() ? folder : m_servedRoot;
    const wxString address = MovieAddress(path, root);
    if (address.empty())
        return false;
    m_handler->SetMovie(address, root, m_movieLoads, m_loadingText);
    m_handler->SetLimit(m_limitFolder, m_limitFile);
    m_restarts = 0;
    LoadPage();
    return true;
}

void CPlayerControl::LoadPage()
{
    // A fresh start after a crash carries its count in the query, so that
    // it is a new address; the scheme serves the same page for every query.
    const wxString page = wxString(kAppBase) + "page.html";
    m_web->LoadURL(m_restarts ? page + wxString::Format("?start=%d", m_restarts) : page);
}

void CPlayerControl::OnNavigating(wxWebViewEvent& event)
{
    // The player stays on its own page: links and scripts cannot take the
    // view elsewhere.
    if (!event.GetURL().StartsWith(kAppBase) && event.GetURL() != wxWebViewDefaultURLStr)
        event.Veto();
}

void CPlayerControl::OnScriptMessage(wxWebViewEvent& event)
{
    wxString reason;
    if (event.GetString() == "shown") {
        Tell(kMovieShown, wxString());
    } else if (event.GetString().StartsWith("crashed:", &reason)) {
        // A crashed player shows its own crash panel; the fresh one replaces
        // it with the movie.
        if (m_restarts < kRestartsAfterCrash) {
            ++m_restarts;
            Tell(kMovieRestarting, reason);
            LoadPage();
        } else {
            Tell(kMovieFailed, reason);
        }
    } else if (event.GetString().StartsWith("failed:", &reason)) {
        Tell(kMovieFailed, reason);
    }
}

void CPlayerControl::Tell(int state, const wxString& reason)
{
    wxCommandEvent notice(EVT_PLAYER_STATE, GetId());
    notice.SetEventObject(this);
    notice.SetInt(state);
    notice.SetString(reason);
    ProcessWindowEvent(notice);
}

} // namespace NPlayer
