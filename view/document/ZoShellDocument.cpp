#include "view/document/ZoShellDocument.h"

#include "view/preview/HtmlTags.h"
#include "view/document/AtomicFileWrite.h"
#include "view/document/HtmlPage.h"
#include "view/document/MoviePublisher.h"
#include "view/document/PlayerBesidePage.h"
#include "view/document/PublishPath.h"
#include "view/document/ShellDialogs.h"
#include "model/document/TargetPlayer.h"
#include "engine/effects/EffectHost.h"
#include "foundation/base/CommandIds.h"
#include "foundation/base/Format.h"
#include "foundation/base/BoundedRead.h"
#include "foundation/base/FileNames.h"
#include "foundation/base/UiStrings.h"
#include "foundation/files/AtomicFile.h"
#include "foundation/widgets/Controls.h"
#include "model/archive/Archive.h"
#include "model/document/ZoDataObjects.h"
#include "model/document/ZoDocRoot.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

#include <exception>

wxIMPLEMENT_DYNAMIC_CLASS(CZoShellDocument, CZoFlashDocument);
wxIMPLEMENT_DYNAMIC_CLASS(CZoShellView, wxView);

wxBEGIN_EVENT_TABLE(CZoShellDocument, CZoFlashDocument)
    EVT_MENU(ID_PUBLISH, CZoShellDocument::OnPublish)
    EVT_MENU(ID_HTML_SOURCE, CZoShellDocument::OnHtmlSource)
wxEND_EVENT_TABLE()

namespace {

// The framework's messages of a failed save or open, as the program words them.
const wxString kMsgCouldNotSave = wxS("Sorry, could not save this file.");
const wxString kMsgCouldNotOpenForSaving = wxS("Sorry, could not open this file for saving.");
const wxString kMsgCouldNotOpen = wxS("Sorry, could not open this file.");
// The page was written, but the player it loads could not be laid beside it.
const wxString kMsgPlayerNotBesidePageFormat =
    wxS("The page was written, but the player it needs could not be copied beside it:\n%s");
// A publish file name may not hold these; the folder may.
const wxString kRefusedPublishChars = wxS("'#%&");

constexpr long kErrorBox = wxOK | wxICON_ERROR;
constexpr long kWarningBox = wxOK | wxICON_EXCLAMATION;

std::function<void()>& ViewListHook()
{
    static std::function<void()> hook;
    return hook;
}

void ShowShellMessage(const wxString& text, long style)
{
    GetShellDialogs().ShowMessage(text, style);
}

// The message of a failed save with the file's name and what the system
// said was wrong, so that the user can mend it.
wxString NamingFileAndReason(const wxString& message, const wxString& file, const SFileWriteReport& report)
{
    if (report.error == 0)
        return zolib::FormatText(UiStrings::kMsgSavingFileFormat, message, file);
    return zolib::FormatText(UiStrings::kMsgSavingFileReasonFormat, message, file, wxSysErrorMsgStr(report.error));
}

// A failed rename keeps the only complete new copy: the user has to know where.
wxString WithKeptCopy(const wxString& message, EFileWriteResult result, const SFileWriteReport& report)
{
    const wxString kept = DescribeKeptCopy(result, report);
    return kept.empty() ? message : message + "\n" + kept;
}

// The root read whole from the stream, or null when the archive or the
// stream refused it (other exceptions pass to the caller).
std::shared_ptr<CZoDocRoot> ReadRoot(wxInputStream& stream)
{
    try {
        auto root = CZoDocRoot::Create();
        root->InitAsNew();
        CZoArchive archive(stream, CZoArchive::OpenForLoading());
        root->Serialize(archive);
        // A document always has a page; a file without one is no document.
        if (root->GetPageCount() < 1)
            return nullptr;
        root->FixUpAfterLoad();
        return root;
    } catch (CZoArchive::failed_to_archive) {
    }
    return nullptr;
}

// The component's objects, or nothing when the file is refused.
std::optional<CZoShellDocument::ObjectList> ReadComponent(wxInputStream& stream)
{
    try {
        auto container = CZoPartOfDoc::Create();
        CZoArchive archive(stream, CZoArchive::OpenForLoading());
        container->Serialize(archive);
        CZoShellDocument::ObjectList objects;
        container->AppendObjectsTo(objects);
        return objects;
    } catch (CZoArchive::failed_to_archive) {
    }
    return std::nullopt;
}

bool WriteComponent(wxOutputStream& stream, const CZoShellDocument::ObjectList& objects)
{
    try {
        auto container = CZoPartOfDoc::Create();
        container->AddObjects(objects);
        CZoArchive archive(stream);
        container->Serialize(archive);
        archive.CheckStream();
    } catch (CZoArchive::failed_to_archive) {
        return false;
    }
    return stream.IsOk();
}

// The reader's answer over a buffered stream on the file; an empty answer
// when the file cannot be opened or anything on the way throws (out of
// memory on a hostile file, say), which is refused like a bad file.
// Documents run to tens of megabytes: read them in large blocks rather than
// the stream's default of one kilobyte a call.
const size_t kReadBufferSize = 1 << 16;

template <class TAnswer>
TAnswer ReadFileWith(const wxString& path, TAnswer (*read)(wxInputStream&))
{
    try {
        // A FIFO or a device chosen in a file dialog would hold the program.
        if (!zowx::CheckReadableFile(path).empty())
            return TAnswer();
        wxLogNull quiet; // the caller's message says it
        wxFileInputStream in(path);
        if (!in.IsOk())
            return TAnswer();
        wxBufferedInputStream buffered(in, kReadBufferSize);
        return read(buffered);
    } catch (...) {
        return TAnswer();
    }
}

wxString WithComponentExtension(const wxString& path)
{
    // Compared with letter case: "x.ZOFC" gets a second extension.
    if (wxFileName(path).GetExt() == UiStrings::kComponentExtension)
        return path;
    return path + "." + UiStrings::kComponentExtension;
}

bool HasRefusedChar(const wxString& fileName)
{
    return fileName.find_first_of(kRefusedPublishChars) != wxString::npos;
}

wxString FailureText(const SPublishOutcome& outcome)
{
    if (outcome.failureReason.empty())
        return UiStrings::kMsgPublishFailed;
    return UiStrings::kMsgPublishFailed + "\n" + outcome.failureReason;
}

wxString JoinLines(const std::vector<wxString>& lines)
{
    wxString text;
    for (const wxString& line : lines)
        text += (text.empty() ? wxString() : wxString("\n")) + line;
    return text;
}

} // namespace

void CZoShellDocument::SetViewListHook(std::function<void()> hook)
{
    ViewListHook() = std::move(hook);
}

void CZoShellDocument::OnChangedViewList()
{
    // The framework's own rule, which the headless document leaves out:
    // the last view leaving closes the document after the save question.
    // Nothing of this object may be used after it.
    const std::function<void()> hook = ViewListHook();
    wxDocument::OnChangedViewList();
    if (hook)
        hook();
}

wxString CZoShellDocument::GetDisplayName() const
{
    // The window's title and the window menu show it in one line.
    const wxString title =
        zowx::ShortenedForOneLine(GetDocRoot()->GetStringHead(NPropId::kTitle, zowx::kMaxShownTitleChars + 1));
    const wxString file = zowx::ShownFileName(wxFileName(GetFilename()).GetName());
    if (!title.empty() && !file.empty())
        return title + "[" + file + "]";
    if (!file.empty())
        return file;
    if (!title.empty())
        return title;
    return wxDocument::GetUserReadableName();
}

bool CZoShellDocument::DoSaveDocument(const wxString& file)
{
    SFileWriteReport report;
    const EFileWriteResult result =
        WriteFileAtomically(file, [this](wxOutputStream& out) { return SaveToStream(out); }, &report);
    if (result == EFileWriteResult::kCannotCreate)
        ShowShellMessage(NamingFileAndReason(kMsgCouldNotOpenForSaving, file, report), kErrorBox);
    else if (result != EFileWriteResult::kWritten)
        ShowShellMessage(WithKeptCopy(NamingFileAndReason(kMsgCouldNotSave, file, report), result, report), kErrorBox);
    // Temporary copies an earlier run left when it was killed mid-save.
    if (result == EFileWriteResult::kWritten)
        NAtomicFile::RemoveLeftoverTemporaries(std::string(wxFileName(file).GetPath().fn_str()),
                                               std::string(".") + UiStrings::kDocExtension.ToStdString());
    return result == EFileWriteResult::kWritten;
}

bool CZoShellDocument::DoOpenDocument(const wxString& file)
{
    std::shared_ptr<CZoDocRoot> root;
    {
        wxBusyCursor busy;
        root = ReadFileWith<std::shared_ptr<CZoDocRoot>>(file, ReadRoot);
    }
    if (!root) {
        ShowShellMessage(kMsgCouldNotOpen, kErrorBox);
        return false;
    }
    SetDocRoot(root);
    // Told once, on opening: the items are shown, only without the effect.
    const wxString unknownEffects = DescribeUnknownEffects(CollectUnknownEffectIds(root));
    if (!unknownEffects.empty())
        ShowShellMessage(unknownEffects, kWarningBox);
    return true;
}

bool CZoShellDocument::SaveComponentFile(const ObjectList& objects, const wxString& title)
{
    CFramesDisabler disabled;
    SFileDialogRequest request;
    request.parent = GetDocumentWindow();
    request.message = title;
    request.wildcard = UiStrings::kComponentFileFilter;
    request.style = wxFD_SAVE | wxFD_OVERWRITE_PROMPT;
    const wxString chosen = GetShellDialogs().ChooseFile(request);
    if (chosen.empty())
        return false;
    SFileWriteReport report;
    const EFileWriteResult result = WriteFileAtomically(
        WithComponentExtension(chosen), [&objects](wxOutputStream& out) { return WriteComponent(out, objects); },
        &report);
    if (result != EFileWriteResult::kWritten) {
        ShowShellMessage(WithKeptCopy(UiStrings::kMsgSaveFileFailed, result, report), kWarningBox);
        return false;
    }
    return true;
}

bool CZoShellDocument::LoadComponentFile(ObjectList& objects)
{
    SFileDialogRequest request;
    request.parent = GetDocumentWindow();
    request.message = UiStrings::kTitleLoadingComponent;
    request.wildcard = UiStrings::kComponentFileFilter;
    request.style = wxFD_OPEN | wxFD_FILE_MUST_EXIST;
    const wxString chosen = GetShellDialogs().ChooseFile(request);
    if (chosen.empty())
        return false;
    const std::optional<ObjectList> loaded = ReadFileWith<std::optional<ObjectList>>(chosen, ReadComponent);
    if (!loaded) {
        ShowShellMessage(UiStrings::kMsgLoadFileFailed, kWarningBox);
        return false;
    }
    objects.insert(objects.end(), loaded->begin(), loaded->end());
    GetDocRoot()->LinkChildrenToRoot();
    GetDocRoot()->FixUpAfterLoad();
    return true;
}

int CZoShellDocument::GetTargetPlayerCode() const
{
    return ::GetTargetPlayerCode(GetDocRoot()->GetInt(NPropId::kFlashVersion));
}

wxString CZoShellDocument::ChoosePublishPath(const wxString& folder, const wxString& file)
{
    SFileDialogRequest request;
    request.parent = GetDocumentWindow();
    request.message = UiStrings::kTitleCreateSwf;
    request.folder = folder;
    request.file = file;
    request.wildcard = UiStrings::kFilterSwf;
    request.style = wxFD_SAVE | wxFD_OVERWRITE_PROMPT;
    for (;;) {
        const wxString chosen = GetShellDialogs().ChooseFile(request);
        if (chosen.empty() || !HasRefusedChar(wxFileName(chosen).GetFullName()))
            return chosen;
        ShowShellMessage(zolib::FormatText(UiStrings::kMsgBadPublishCharFormat, kRefusedPublishChars), kWarningBox);
    }
}

void CZoShellDocument::Publish()
{
    CPublishPathSetting setting = MakePublishPathSetting(*this);
    wxString path;
    {
        // The publish itself refuses input through its progress window,
        // which leaves the frames as they are: disabling them repaints all
        // of them twice.
        CFramesDisabler disabled;
        path = ChoosePublishPath(setting.GetFolder(), setting.GetFileName());
    }
    if (path.empty())
        return;
    setting.Store(path);
    SPublishRequest request;
    request.progressParent = GetDocumentWindow();
    request.path = path;
    request.root = GetDocRoot();
    request.targetCode = GetTargetPlayerCode();
    const SPublishOutcome outcome = PublishMovie(request);
    if (!outcome.written) {
        ShowShellMessage(FailureText(outcome), kWarningBox);
        return;
    }
    if (!outcome.problems.empty())
        ShowShellMessage(JoinLines(outcome.problems), kWarningBox);
    if (GetDocRoot()->GetBool(NPropId::kOutputHtml))
        WriteHtmlPage(path);
}

bool CZoShellDocument::WriteHtmlPage(const wxString& moviePath)
{
    const std::string page = BuildHtmlPage(MakeHtmlPageValues(*GetDocRoot(), moviePath));
    SFileWriteReport report;
    const EFileWriteResult result = WriteFileAtomically(
        HtmlPagePathFor(moviePath),
        [&page](wxOutputStream& out) {
            out.Write(page.data(), page.size());
            return out.LastWrite() == page.size();
        },
        &report);
    if (result != EFileWriteResult::kWritten) {
        ShowShellMessage(WithKeptCopy(UiStrings::kMsgSaveFileFailed, result, report), kWarningBox);
        return false;
    }
    const SPlayerBesidePage player = LayPlayerBeside(wxFileName(moviePath).GetPath(), InstalledPlayerFolder());
    if (!player.ok) {
        ShowShellMessage(wxString::Format(kMsgPlayerNotBesidePageFormat, player.failedPath), kWarningBox);
        return false;
    }
    return true;
}

void CZoShellDocument::OnPublish(wxCommandEvent&)
{
    Publish();
}

void CZoShellDocument::OnHtmlSource(wxCommandEvent&)
{
    CFramesDisabler disabled;
    NBuildHtmlTags::CDlg dialog(GetDocumentWindow(), *this);
    dialog.ShowModal();
}
