#include "app/ZoFlashApp.h"
#include "app/AboutBox.h"
#include "app/HandOffLink.h"
#include "app/InstallPlayerDialog.h"
#include "app/InvisibleDocParentFrame.h"
#include "app/PhotoAlbum.h"
#include "app/StartupDialog.h"
#include "view/document/Opener.h"
#include "app/UpdateCheck.h"
#include "app/ZoDocManager.h"
#include "view/document/ZoShellDocument.h"
#include "view/document/MovieSize.h"
#include "view/MainView.h"
#include "dialogs/ProgramDialogs.h"
#include "foundation/base/CommandIds.h"

#include "foundation/base/BoundedRead.h"
#include "foundation/base/Environment.h"
#include "foundation/base/FileNames.h"
#include "foundation/base/Format.h"
#include "foundation/base/UiStrings.h"
#include "foundation/widgets/Controls.h"
#include "engine/effects/EffectHost.h"
#include "model/clipboard/ZoClipboard.h"
#include "platform/ipc/HandOff.h"
#include "platform/player/PlayerProbe.h"
#include "scene3d/Canvas.h"
#include "swfexport/objects/MediaInfoReader.h"

#include <wx/config.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/snglinst.h>
#include <wx/utils.h>

#include <exception>

const char CZoFlashApp::kAppName[] = "Quorvex3 Free Edition";

namespace {

enum EAppCommandId
{
    kIdShowStartupMenu = 8263,
    kIdProductPage = 8397,
    kIdSupportPage = 8398,
    kIdServicePage = 8399,
    kIdCheckUpdates = 8400,
    kIdReadme = 8401,
};

const char kLanguagesFolder[] = "Languages";

wxString ProgramFolderFile(const wxString& name)
{
    wxFileName file(zowx::GetProgramFileName());
    file.SetFullName(name);
    return file.GetFullPath();
}

} // namespace

wxBEGIN_EVENT_TABLE(CZoFlashApp, wxApp)
    EVT_MENU(wxID_PREFERENCES, CZoFlashApp::OnPreferences)
    EVT_MENU(kIdShowStartupMenu, CZoFlashApp::OnShowStartupMenu)
    EVT_MENU(ID_PHOTO_WIZARD, CZoFlashApp::OnPhotoWizard)
    EVT_MENU(wxID_HELP, CZoFlashApp::OnHelp)
    EVT_MENU(kIdProductPage, CZoFlashApp::OnProductPage)
    EVT_MENU(kIdSupportPage, CZoFlashApp::OnSupportPage)
    EVT_MENU(kIdServicePage, CZoFlashApp::OnServicePage)
    EVT_MENU(kIdReadme, CZoFlashApp::OnReadme)
    EVT_MENU(kIdCheckUpdates, CZoFlashApp::OnCheckUpdates)
    EVT_MENU(wxID_ABOUT, CZoFlashApp::OnAbout)
wxEND_EVENT_TABLE()

CZoFlashApp::CZoFlashApp()
{
    // Before anything makes the configuration: the names choose its file.
    SetAppName(kAppName);
    SetVendorName(zowx::kConfigVendorName);
}

CZoFlashApp::~CZoFlashApp()
{
    m_updates.reset();
    m_handOff.reset();
    delete wxConfigBase::Set(nullptr);
    delete m_docManager;
    delete m_checker;
}

bool CZoFlashApp::OnInit()
{
    // Names that are not UTF-8 open, save and travel as the bytes they are.
    zowx::UseByteExactFileNames();
    // A failed check of the toolkit's (a hostile file's header, say) is
    // logged; the toolkit's dialog would let one click end the process.
    wxSetAssertHandler(zowx::LogAssertFailure);
    // Every log box stands over the window that caused it, modal dialogs
    // included; the toolkit's own would open beneath a modal dialog.
    zowx::InstallMessageParentLog();
    // Made here rather than in the constructor: the manager's print
    // settings need the toolkit, which starts between the two.
    m_docManager = new CZoDocManager;
    // Before any document loads: effect units ask the host for their
    // effect's settings. The plug-ins themselves load on first use.
    RegisterEffectHost();
    // Sound and video items learn their lengths and sizes from the export's
    // readers, also when a document loads.
    InstallSwfMediaInfoReader();
    InstallProgramDialogs();
    CZoShellDocument::SetViewListHook([this] { CloseIfNoDocuments(); });
    GetViewAppServices().changeMovieSize = [](CZoFlashDocument& document, int commandId) {
        ChangeMovieSize(document, commandId);
    };
    return RunStartup(*this);
}

void CZoFlashApp::OnAssertFailure(const wxChar* file, int line, const wxChar* function, const wxChar* condition,
                                  const wxChar* message)
{
    zowx::LogAssertFailure(file, line, function, condition, message);
}

int CZoFlashApp::OnExit()
{
    // A check still running ends here, unreported.
    if (m_updates)
        m_updates->Cancel();
    return RunShutdown(*this);
}

wxZOEffectManager* CZoFlashApp::GetEffectManager()
{
    return &::GetEffectManager();
}

bool CZoFlashApp::OnExceptionInMainLoop()
{
    wxString what = UiStrings::kMsgErrorOccurred;
    try {
        throw;
    } catch (const std::exception& e) {
        what += "\n" + wxString::FromUTF8(e.what());
    } catch (...) {
    }
    zowx::ShowMessage(what, wxOK | wxICON_ERROR);
    return true;
}

// ---- Start-up steps -----------------------------------------------------------

void CZoFlashApp::RegisterClipboardFormats()
{
    ::RegisterClipboardFormats();
}

void CZoFlashApp::AddCatalogs()
{
    wxLocale::AddCatalogLookupPathPrefix(ProgramFolderFile(kLanguagesFolder));
    m_locale.AddCatalog("wxstd", wxLANGUAGE_ENGLISH_US, wxString());
}

wxString CZoFlashApp::MakeInstanceName(const wxString& user)
{
    return wxString::Format(UiStrings::kSingleInstanceNameFormat, kAppName, user);
}

wxString CZoFlashApp::GetLockFolder() const
{
    // The framework's own choice for the lock file.
    return wxGetHomeDir();
}

void CZoFlashApp::CreateInstanceChecker()
{
    const wxString name = MakeInstanceName(wxGetUserId());
    {
        wxLogNull quiet;
        m_checker = new wxSingleInstanceChecker;
        if (!m_checker->Create(name, GetLockFolder())) {
            // Without a lock this copy behaves as the only one.
            delete m_checker;
            m_checker = nullptr;
        }
    }
    m_handOff = std::make_unique<CHandOffLink>(wxFileName(GetLockFolder(), name).GetFullPath());
}

bool CZoFlashApp::IsAnotherInstanceRunning()
{
    return m_checker && m_checker->IsAnotherRunning();
}

EHandOffResult CZoFlashApp::HandOffCommandLineDocument()
{
    NHandOff::EAnswer answer = NHandOff::EAnswer::Refused;
    bool nobodyThere = false;
    if (m_handOff && m_handOff->Send(GetCommandLineDocument(), &answer, &nobodyThere))
        return answer == NHandOff::EAnswer::Accepted ? EHandOffResult::kTaken : EHandOffResult::kNotTaken;
    return nobodyThere ? EHandOffResult::kNobodyThere : EHandOffResult::kNotTaken;
}

void CZoFlashApp::TakeOverInstanceLock()
{
    constexpr int kWaitMs = 3000;
    constexpr int kPollMs = 50;
    const wxString name = MakeInstanceName(wxGetUserId());
    wxLogNull quiet;
    for (int waited = 0;; waited += kPollMs) {
        // A checker made anew takes the lock once its holder has ended.
        delete m_checker;
        m_checker = new wxSingleInstanceChecker;
        if (m_checker->Create(name, GetLockFolder()) && !m_checker->IsAnotherRunning())
            return;
        if (waited >= kWaitMs)
            break;
        wxMilliSleep(kPollMs);
    }
    // Still held: this copy runs as the only one, without a receiver, so it
    // cannot take the other's socket.
    delete m_checker;
    m_checker = nullptr;
}

void CZoFlashApp::RegisterImageHandlers()
{
    wxInitAllImageHandlers();
}

void CZoFlashApp::CreateParentFrame()
{
    m_parentFrame = new CInvisibleDocParentFrame(m_docManager);
    m_docManager->SetParentFrame(m_parentFrame);
    SetTopWindow(m_parentFrame);
    StartHandOffReceiver();
}

void CZoFlashApp::StartHandOffReceiver()
{
    if (!m_checker)
        return;  // Without the lock another copy may own the socket.
    m_handOff->StartReceiving(
        [this] { return CHandOffLink::IsModalDialogRunning() || !m_parentFrame || !m_parentFrame->IsEnabled(); },
        [this](const wxString& path) { ReceiveHandOff(path); });
}

void CZoFlashApp::ReceiveHandOff(const wxString& path)
{
    if (m_parentFrame)
        m_parentFrame->ReceiveHandOff(path);
}

bool CZoFlashApp::CheckFlashPlayer()
{
    for (;;) {
        const NPlayer::SPlayerProbe probe = NPlayer::ProbeInstalledPlayer();
        if (probe.available)
            return true;
        if (RunInstallPlayerDialog() != wxID_OK)
            return false;
    }
}

void CZoFlashApp::OpenCommandLineDocumentOrStartupMenu()
{
    // Once, when the settings file was broken and set aside at start-up.
    const wxString configNotice = zowx::TakeConfigRepairNotice();
    if (!configNotice.empty())
        zowx::ShowMessage(configNotice, wxOK | wxICON_INFORMATION);
    const wxString path = GetCommandLineDocument();
    // A document that is there but cannot be read (no permission, say) is
    // not handed to the loader, whose message could not say why.
    const wxString reason = path.empty() ? wxString() : zowx::CheckReadableFile(path);
    if (!path.empty() && reason.empty()) {
        // Made hidden, then shown as the first window from the start-up
        // menu is.
        m_docManager->SetShowFrames(false);
        wxDocument* doc = m_docManager->CreateDocument(path, wxDOC_SILENT);
        m_docManager->SetShowFrames(true);
        if (doc) {
            ShowFirstMainWindow(doc);
            return;
        }
    }
    // A document named on the command line that cannot be read is said
    // before the start-up menu comes, with the reason.
    if (!reason.empty()) {
        zowx::ShowMessage(zolib::FormatText(UiStrings::kMsgWithFileNameFormat,
                                            UiStrings::kMsgLoadFileFailed + "\n" + reason, zowx::ShownFileName(path)),
                          wxOK | wxICON_WARNING);
    } else if (path.empty()) {
        const wxString unreadable =
            DescribeUnreadableCommandLineDocument(zowx::GetProgramArguments(argv.GetArguments()));
        if (!unreadable.empty())
            zowx::ShowMessage(unreadable, wxOK | wxICON_WARNING);
    }
    // Also when the document failed to load: an editor without a window
    // could not even be closed.
    m_docManager->SetShowFrames(false);
    if (m_parentFrame)
        m_parentFrame->Show(true);
}

void CZoFlashApp::AskAboutUpdateChecks()
{
    AskAboutUpdateChecksOnce();
}

void CZoFlashApp::CheckForUpdates(bool forced)
{
    if (!m_updates)
        m_updates = std::make_unique<CUpdateChecker>();
    m_updates->Check(forced);
}

void CZoFlashApp::OnCheckUpdates(wxCommandEvent&)
{
    CheckForUpdates(true);
}

void CZoFlashApp::OnAbout(wxCommandEvent&)
{
    ShowAboutBox(GetTopWindow());
}

// ---- Shutdown steps -----------------------------------------------------------

void CZoFlashApp::SaveFileHistory()
{
    LoadFileHistory(false);
}

void CZoFlashApp::ClearDocuments()
{
    if (m_handOff)
        m_handOff->StopReceiving();
    if (m_docManager)
        m_docManager->Clear(true);
    // The windows of the closed documents go now, while the manager their
    // parent frame asks still lives (deleted later, they crashed the exit).
    DeletePendingObjects();
}

void CZoFlashApp::DeleteDocManager()
{
    delete m_docManager;
    m_docManager = nullptr;
}

void CZoFlashApp::DeleteInstanceChecker()
{
    delete m_checker;
    m_checker = nullptr;
}

int CZoFlashApp::BaseExit()
{
    return wxApp::OnExit();
}

void CZoFlashApp::ClearShapeCache()
{
    ::ClearShapeCache();
}

void CZoFlashApp::DeleteEffectManager()
{
    ::DeleteEffectManager();
}

// ---- Documents ----------------------------------------------------------------

bool CZoFlashApp::CloseIfNoDocuments()
{
    if ((m_docManager && !m_docManager->GetDocuments().empty()) || !m_parentFrame)
        return false;
    // A document that fails to load drops its view inside the manager's
    // CreateDocument; whoever asked for it shows the start-up dialog then,
    // so the hidden frame must outlive the failure.
    if (m_docManager && m_docManager->IsCreating())
        return false;
    CInvisibleDocParentFrame* frame = m_parentFrame;
    m_parentFrame = nullptr;
    frame->Close();
    return true;
}

wxString CZoFlashApp::GetCommandLineDocument()
{
    return FindCommandLineDocument(zowx::GetProgramArguments(argv.GetArguments()), [] {
        zowx::ShowMessage(UiStrings::kMsgIsComponentFile, wxOK | wxICON_EXCLAMATION);
    });
}

wxString CZoFlashApp::FindCommandLineDocument(const wxArrayString& args,
                                              const std::function<void()>& onComponentFile)
{
    for (const wxString& arg : args) {
        wxFileName name(arg);
        // Absolute in this process's folder, so the path means the same file
        // wherever it is opened.
        name.MakeAbsolute();
        if (!name.FileExists())
            continue;
        if (name.GetExt().IsSameAs(UiStrings::kComponentExtension, false)) {
            onComponentFile();
            return wxString();
        }
        if (name.GetExt().IsSameAs(UiStrings::kDocExtension, false))
            return name.GetFullPath();
    }
    return wxString();
}

wxString CZoFlashApp::DescribeUnreadableCommandLineDocument(const wxArrayString& args)
{
    // The first argument is the program.
    for (std::size_t i = 1; i < args.size(); ++i) {
        wxFileName name(args[i]);
        name.MakeAbsolute();
        if (!name.GetExt().IsSameAs(UiStrings::kDocExtension, false))
            continue;
        const wxString reason = zowx::CheckReadableFile(name.GetFullPath());
        if (!reason.empty())
            return zolib::FormatText(UiStrings::kMsgWithFileNameFormat, UiStrings::kMsgLoadFileFailed + "\n" + reason,
                                     zowx::ShownFileName(name.GetFullPath()));
    }
    return wxString();
}

void CZoFlashApp::LoadFileHistory(bool load)
{
    if (m_docManager)
        TransferFileHistory(*m_docManager, load);
}

// ---- Commands -----------------------------------------------------------------

void CZoFlashApp::OnPreferences(wxCommandEvent&)
{
    RunPreferencesDialog(GetTopWindow());
}

void CZoFlashApp::OnShowStartupMenu(wxCommandEvent&)
{
    if (!m_parentFrame)
        return;
    m_docManager->SetShowFrames(true);
    m_parentFrame->Show(true);
}

void CZoFlashApp::OnPhotoWizard(wxCommandEvent&)
{
    if (m_docManager)
        MakePhotoAlbum(m_docManager, GetTopWindow());
}

void CZoFlashApp::OnHelp(wxCommandEvent&)
{
    GetOpener().OpenFile(ProgramFolderFile(UiStrings::kManualFileName));
}

void CZoFlashApp::OnReadme(wxCommandEvent&)
{
    GetOpener().OpenFile(ProgramFolderFile(UiStrings::kReadmeFileName));
}

void CZoFlashApp::OnProductPage(wxCommandEvent&)
{
    GetOpener().OpenUrl(UiStrings::kProductHomePageUrl);
}

void CZoFlashApp::OnSupportPage(wxCommandEvent&)
{
    GetOpener().OpenUrl(UiStrings::kSupportPageUrl);
}

void CZoFlashApp::OnServicePage(wxCommandEvent&)
{
    GetOpener().OpenUrl(UiStrings::kServiceHomePageUrl);
}
