// The application object: start-up (single instance, catalogs, the hidden
// parent frame, the player check, the first document), the end of the
// program when the last document closes, and the ordered shutdown.
#pragma once

#include "app/AppLifeSteps.h"
#include "view/document/PrefMan.h"

#include <wx/app.h>
#include <wx/arrstr.h>
#include <wx/intl.h>

#include <functional>
#include <memory>

class CHandOffLink;
class CUpdateChecker;
class CInvisibleDocParentFrame;
class wxSingleInstanceChecker;
class wxZOEffectManager;

class CZoFlashApp : public wxApp, public CPrefMan, private IAppLifeSteps
{
public:
    class CZoDocManager;

    // The application and vendor names, which name the configuration store
    // and the single-instance lock.
    static const char kAppName[];

    CZoFlashApp();
    ~CZoFlashApp() override;

    bool OnInit() override;
    int OnExit() override;
    // An exception out of an event handler is reported and the program goes
    // on, so unsaved work is not lost with the process.
    bool OnExceptionInMainLoop() override;
    // Logs to stderr and goes on; never the toolkit's dialog.
    void OnAssertFailure(const wxChar* file, int line, const wxChar* function, const wxChar* condition,
                         const wxChar* message) override;

    virtual bool CloseIfNoDocuments();

    wxString GetCommandLineDocument();
    // The first argument naming an existing file: a .zof file's absolute
    // path, or an empty text after the component-file message for a .zofc
    // file. onComponentFile shows that message.
    static wxString FindCommandLineDocument(const wxArrayString& args,
                                            const std::function<void()>& onComponentFile);
    // The load message, with the name and the system's reason, for the
    // first document argument (a .zof name) that is no readable regular
    // file (missing, a folder, a FIFO, a device, a link loop); empty when
    // there is none. Nothing is opened, so nothing can block.
    static wxString DescribeUnreadableCommandLineDocument(const wxArrayString& args);

    // Whether the player can be created; asks the user to install it while
    // it cannot, and false when the user gives up.
    bool CheckFlashPlayer() override;

    void LoadFileHistory(bool load);
    void AskAboutUpdateChecks() override;
    // An automatic check (once a day, when allowed) or a forced one.
    void CheckForUpdates(bool forced);

    // The effect plug-in manager, loaded from the program folder on first
    // use.
    wxZOEffectManager* GetEffectManager();

    CZoDocManager* GetDocManager() const { return m_docManager; }
    CInvisibleDocParentFrame* GetParentFrame() const { return m_parentFrame; }

    // The name of the single-instance lock for a user.
    static wxString MakeInstanceName(const wxString& user);

    void OnPreferences(wxCommandEvent& event);
    void OnShowStartupMenu(wxCommandEvent& event);
    void OnPhotoWizard(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);
    void OnReadme(wxCommandEvent& event);
    void OnProductPage(wxCommandEvent& event);
    void OnSupportPage(wxCommandEvent& event);
    void OnServicePage(wxCommandEvent& event);
    void OnCheckUpdates(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);

private:
    // IAppLifeSteps
    void RegisterClipboardFormats() override;
    void AddCatalogs() override;
    void CreateInstanceChecker() override;
    bool IsAnotherInstanceRunning() override;
    EHandOffResult HandOffCommandLineDocument() override;
    void TakeOverInstanceLock() override;
    void LoadFileHistory() override { LoadFileHistory(true); }
    void RegisterImageHandlers() override;
    void CreateParentFrame() override;
    void OpenCommandLineDocumentOrStartupMenu() override;
    void SaveFileHistory() override;
    void ClearDocuments() override;
    void DeleteDocManager() override;
    void DeleteInstanceChecker() override;
    int BaseExit() override;
    void ClearShapeCache() override;
    void DeleteEffectManager() override;

    wxString GetLockFolder() const;
    void StartHandOffReceiver();
    void ReceiveHandOff(const wxString& path);

    CZoDocManager* m_docManager = nullptr;
    wxLocale m_locale;
    CInvisibleDocParentFrame* m_parentFrame = nullptr;
    wxSingleInstanceChecker* m_checker = nullptr;
    std::unique_ptr<CHandOffLink> m_handOff;
    std::unique_ptr<CUpdateChecker> m_updates;

    wxDECLARE_EVENT_TABLE();
};

wxDECLARE_APP(CZoFlashApp);
