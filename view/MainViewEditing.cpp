// The view's commands that add items and containers, and cut, copy, paste and
// delete. Each builds one command and submits it; what is selected and
// refreshed afterwards follows from the command's hint.
#include "view/MainView.h"

#include "view/EditRules.h"
#include "view/NewItemRules.h"
#include "view/Painters.h"
#include "view/SelectionQueries.h"
#include "view/VideoQueries.h"
#include "view/ViewDialogs.h"
#include "view/ViewFrame.h"
#include "commands/DeleteCommands.h"
#include "commands/ItemChangeCommands.h"
#include "commands/NewCommands.h"
#include "commands/PasteCommands.h"
#include "commands/ZoFlashDocument.h"
#include "foundation/base/CommandIds.h"
#include "foundation/base/BoundedRead.h"
#include "foundation/base/FileNames.h"
#include "foundation/base/Format.h"
#include "foundation/base/MediaHeaders.h"
#include "foundation/base/PictureFiles.h"
#include "foundation/base/UiStrings.h"
#include "model/archive/Archive.h"
#include "model/clipboard/ZoClipboard.h"
#include "model/document/ZoDocRoot.h"
#include "model/document/ZoFolderRows.h"
#include "model/document/ZoPage.h"
#include "model/items/ZoItemClasses.h"

#include <wx/clipbrd.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include <limits>
#include <cmath>
#include <utility>
#include <variant>
#include <vector>

namespace
{

constexpr int kMaxFilesAtOnce = 10;
// The mode of AddFiles and AddItemFromFile in which a picture becomes the page's background. With
// another value, such as the 0 from OnAddImage, it becomes an item.
constexpr int kModeBackground = 1;
// The update handlers of sound and video compare these with the document's target player code.
constexpr int kLowestSoundPlayer = 50;
constexpr int kLowestVideoPlayer = 80;
// There is no dot in it, because AddItemFromFile compares it with the last letters of the path and
// not with an extension.
const wxString kComponentSuffix = "zofc";

// The whole file, once its first bytes say it is of the kind; else the
// message to show: `failed` when it cannot be read or is of another kind, the
// document's limit when it is larger than a document can save. Either is
// known before the file is read whole.
std::variant<std::vector<std::uint8_t>, wxString> ReadMediaFile(const wxString& path, zowx::EMediaKind kind,
                                                                const wxString& failed)
{
    // The size bound is lifted for this first read, so that a file too large for a document can
    // still be recognised and gets the message about the limit instead of the general one.
    const zowx::SBoundedRead head =
        zowx::ReadFileHead(path, zowx::kMediaHeadBytes, std::numeric_limits<std::uint64_t>::max());
    // The kind is tested before the size, so a large file of the wrong kind is reported as failed
    // and not as too large.
    if (!head.ok || !zowx::IsMediaHeader(kind, head.bytes.data(), head.bytes.size()))
        return failed;
    if (auto tooLarge = CheckMediaFitsDocument(head.fileSize))
        return *tooLarge;
    // The second read has a bound of its own, which holds even if the file has grown since its
    // head was read.
    zowx::SBoundedRead whole = zowx::ReadFileBounded(path, CZoArchive::kMaxContainerCount);
    if (!whole.ok)
        return failed;
    // The bytes are a member and not a local variable, so without the move they would be copied
    // into the result.
    return std::move(whole.bytes);
}

bool HasExtension(const wxString& path, const wxString& extension)
{
    // The extension is compared without its dot and without regard to case, so SONG.MP3 matches
    // mp3.
    return wxFileName(path).GetExt().IsSameAs(extension, false);
}

}  // namespace

// ---- Creation -------------------------------------------------------------------

void CMainView::InitNewItemLifeTime(const std::shared_ptr<CZoPage>& page, CZoItem& item)
{
    // Without a page the item keeps the life it has. The :: is needed to reach the free function,
    // which takes the page owner as well, since the plain name would find this member.
    if (page)
        ::InitNewItemLifeTime(GetCurrentPageOwner(), *page, item);
}

bool CMainView::SubmitNewItem(int commandId, const std::shared_ptr<CZoPage>& page,
                              const std::shared_ptr<CZoItem>& item)
{
    // The shape, image, sound, video, library and folder commands all end here. They set data,
    // place and life beforehand, because they do not touch the item after it has been submitted.
    return SubmitCommand(new NZoCommand::CNewItem(commandId, GetZoDocument(), page, item));
}

void CMainView::OnAddShape(wxCommandEvent& event)
{
    const auto page = GetCurrentPage();
    // The item is null without a page and also when the command id yields no shape, so the one
    // test below covers both.
    const auto item = page ? CreateShapeItemOfCommand(event.GetId()) : nullptr;
    if (!item)
        return;
    // The placement is worked out from the page size of the current owner, so it must stay behind
    // the test that there is a page.
    ApplyDefaultPlacement(GetCurrentPageOwner()->GetPageSize(), *item);
    InitNewItemLifeTime(page, *item);
    SubmitNewItem(event.GetId(), page, item);
}

std::optional<wxString> CMainView::AddImageItem(const std::shared_ptr<CZoPage>& page, const wxPoint& centre,
                                                const wxImage& image, int commandId)
{
    // The picture is checked before an item is made, so a refusal leaves nothing behind.
    if (auto tooLarge = CheckPictureFitsDocument(image))
        return tooLarge;
    auto item = CZoImageItem::Create();
    item->SetImage(image);
    item->SetCenter(IZoGeometry::TPoint(centre.x, centre.y));
    InitNewItemLifeTime(page, *item);
    SubmitNewItem(commandId, page, item);
    return std::nullopt;
}

std::optional<wxString> CMainView::AddSoundFromFile(const std::shared_ptr<CZoPage>& page, const wxString& path,
                                                    int commandId)
{
    // The result has three meanings: nullopt when the item was submitted, a text when the file is
    // refused, and an empty text when the file is not of this kind. AddItemFromFile tries the next
    // kind only on the empty text.
    if (!HasExtension(path, "mp3") && !HasExtension(path, "wav"))
        return wxString();
    // The extension decides which header is expected, so a wav file renamed to mp3 is refused by
    // its first bytes.
    auto read = ReadMediaFile(path, HasExtension(path, "mp3") ? zowx::EMediaKind::kMp3 : zowx::EMediaKind::kWav,
                              UiStrings::kMsgLoadSoundFailed);
    if (auto* refusal = std::get_if<wxString>(&read))
        return *refusal;
    auto item = CZoSoundItem::Create();
    const auto root = GetDocRoot();
    item->SetDocRoot(root);
    // The text alternative has been ruled out above, so std::get cannot throw here. The bytes are
    // moved out, and read must not be used for them again.
    item->SetData(std::move(std::get<std::vector<std::uint8_t>>(read)));
    // A file can pass the header test and still give no duration; it is then refused before
    // anything is submitted.
    const double seconds = item->GetDuration();
    if (seconds <= 0)
        return UiStrings::kMsgLoadSoundFailed;
    item->SetStartFrame(0);
    // The length in frames depends on the document's frame rate as well as on the seconds, so it
    // can be set only after the data has given a duration.
    item->SetInt(NPropId::kFrameCount, GetSoundFrameCount(root->GetDouble(NPropId::kFrameRate), seconds));
    SubmitNewItem(commandId, page, item);
    return std::nullopt;
}

std::optional<wxString> CMainView::AddVideoFromFile(const std::shared_ptr<CZoPage>& page, const wxString& path,
                                                    int commandId)
{
    if (!HasExtension(path, "flv"))
        return wxString();
    // This comes after the extension test, so other files are not refused on a page that holds a
    // video, and before the file is read, so no large read is wasted.
    if (HoldsVideo(page))
        return UiStrings::kMsgOneVideoPerPage;
    auto read = ReadMediaFile(path, zowx::EMediaKind::kFlv, UiStrings::kMsgLoadVideoFailed);
    if (auto* refusal = std::get_if<wxString>(&read))
        return *refusal;
    auto item = CZoVideoItem::Create();
    item->SetData(std::move(std::get<std::vector<std::uint8_t>>(read)));
    // A header with no video frame after it is no video.
    if (!item->ReadVideoInfo() || item->GetInt(NPropId::kVideoFrameCount) < 1)
        return UiStrings::kMsgLoadVideoFailed;
    const auto root = GetDocRoot();
    const double rate = item->GetDouble(NPropId::kVideoFrameRate);
    // The rates are compared as floats, so that 29.97 and the same value once stored as a float,
    // 29.9699993, count as equal. A rate of 0 asks nothing. Without a Yes the document keeps its
    // rate, and the video is added all the same.
    if (rate != 0 && static_cast<float>(rate) != static_cast<float>(root->GetDouble(NPropId::kFrameRate)) &&
        GetViewDialogs().ShowMessage(UiStrings::kMsgVideoFrameRate, wxYES_NO | wxICON_QUESTION) == wxYES) {
        // Outside the undo history, as the document's rate follows the video.
        root->SetDouble(NPropId::kFrameRate, rate);
        // No command carries the new rate, so the document has to be marked as changed here.
        // Undoing the added video does not bring the old rate back.
        GetZoDocument()->MarkChangedOutsideHistory();
    }
    ApplyDefaultPlacement(GetCurrentPageOwner()->GetPageSize(), *item);
    item->SetStartFrame(0);
    // One document frame is given to each video frame, whatever the two rates are: a video of 120
    // frames lasts 120 frames.
    item->SetFrameCount(item->GetInt(NPropId::kVideoFrameCount));
    SubmitNewItem(commandId, page, item);
    return std::nullopt;
}

std::optional<wxString> CMainView::AddItemFromFile(const std::shared_ptr<CZoPage>& page, const wxPoint& point,
                                                   const wxString& path, int mode)
{
    // The kinds are tried in turn: sound, video, picture, and in background mode a component. Both
    // nullopt and a text end the search, because the file was then recognised and either added or
    // refused.
    auto result = AddSoundFromFile(page, path, ID_CMD_PASTE_ITEM);
    if (!result || !result->empty())
        return result;
    result = AddVideoFromFile(page, path, ID_CMD_PASTE_ITEM);
    if (!result || !result->empty())
        return result;
    const zowx::SPictureLoad picture = zowx::LoadPictureFile(path);
    const wxImage& image = picture.image;
    // The picture may have failed to load although its header declared a size. If that size is
    // over the limit, the user gets that reason instead of being told that the format is not
    // supported.
    if (!image.IsOk() && picture.declared)
        if (auto tooLarge = CheckPictureFitsDocument(picture.declared->GetWidth(), picture.declared->GetHeight()))
            return tooLarge;
    if (image.IsOk()) {
        // The point matters only for an image item; a background is not placed by it.
        result = mode == kModeBackground
                     ? SetBackgroundImage(page, image, ID_CMD_PASTE_ITEM, GetBackgroundKindOfFile(path))
                     : AddImageItem(page, point, image, ID_CMD_PASTE_ITEM);
        // To AddFiles an empty text means that there is nothing to show, so a failure without
        // words is turned into the general message.
        if (result && result->empty())
            return UiStrings::kMsgErrorOccurred;
        return result;
    }
    // Outside background mode a component file falls through to the message that the format is not
    // supported.
    if (mode == kModeBackground && path.Right(kComponentSuffix.length()).IsSameAs(kComponentSuffix, false))
        return SetBackgroundFromComponent(page, path, ID_CMD_PASTE_ITEM, GetBackgroundKindOfFile(path));
    return UiStrings::kMsgFormatNotSupported;
}

bool CMainView::AddFiles(const std::shared_ptr<CZoPage>& page, const wxPoint& point, const wxArrayString& paths,
                         int mode)
{
    CViewDialogs& dialogs = GetViewDialogs();
    // The limit itself is refused: 9 files are taken, 10 are not, and then none of them is added.
    if (paths.size() >= static_cast<std::size_t>(kMaxFilesAtOnce)) {
        dialogs.Beep();
        dialogs.ShowMessage(zolib::FormatText(UiStrings::kMsgTooManyFilesFormat, kMaxFilesAtOnce), wxOK);
        return false;
    }
    for (const wxString& path : paths) {
        // A file that is refused gets its own message with its name, and the loop goes on with the
        // next one. The true at the end therefore says only that the number of files was accepted.
        const auto result = AddItemFromFile(page, point, path, mode);
        if (result && !result->empty()) {
            dialogs.Beep();
            dialogs.ShowMessage(
                zolib::FormatText(UiStrings::kMsgWithFileNameFormat, *result, zowx::ShownFileName(path)), wxOK);
        }
    }
    return true;
}

bool CMainView::AddLibraryItemInstance(const std::shared_ptr<CZoPage>& page, const wxPoint& centre, int index,
                                       int commandId)
{
    const auto root = GetDocRoot();
    // Without a root or an entry this is null; both casts below then fail and the method returns
    // false.
    const CZoObjTypes::CZoObjPtr object = root ? root->GetEntry(index) : nullptr;
    // Both kinds of item are held through their common base, so that place, size and life are set
    // once for either.
    std::shared_ptr<CZoFixedGeometryItem> item;
    wxString refusal;
    if (auto clip = std::dynamic_pointer_cast<CZoMovieClip>(object)) {
        auto clipItem = CZoMovieClipItem::Create();
        clipItem->SetMovieClip(clip);
        item = clipItem;
        refusal = UiStrings::kMsgAddMovieClipRecursive;
    } else if (auto pad = std::dynamic_pointer_cast<CZoDrawingPad>(object)) {
        auto padItem = CZoDrawingPadItem::Create();
        padItem->SetDrawingPad(pad);
        item = padItem;
        // A CZoDrawingPad can be a drawing pad or a flip animation, and IsDrawingPad tells which
        // text fits.
        refusal = pad->IsDrawingPad() ? UiStrings::kMsgAddDrawingPadRecursive : UiStrings::kMsgAddFlipAnimationRecursive;
    }
    if (!item || !page)
        return false;
    // A library entry never contains itself, whatever the kinds of the two.
    if (HoldsEditedEntry(object, CLibraryPainter(m_selection).GetCurrentEntry())) {
        GetViewDialogs().ShowMessage(refusal, wxOK);
        return false;
    }
    // The cast is used without a test, which rests on both entry kinds above being page owners. An
    // entry kind added there must be one too.
    const ZoPageSize size = std::dynamic_pointer_cast<CZoPageOwner>(object)->GetPageSize();
    item->SetCenter(IZoGeometry::TPoint(centre.x, centre.y));
    // The instance starts at the entry's own page size, so an entry of 640 by 480 appears
    // unscaled.
    item->SetSize(IZoGeometry::TPoint(size.first, size.second));
    InitNewItemLifeTime(page, *item);
    SubmitNewItem(commandId, page, item);
    return true;
}

void CMainView::ShowFileMessage(const std::optional<wxString>& result)
{
    // An empty text shows nothing, like nullopt, because it marks a file of another kind and not
    // an error to report.
    if (result && !result->empty())
        GetViewDialogs().ShowMessage(*result, wxOK | wxICON_WARNING);
}

void CMainView::OnAddImage(wxCommandEvent&)
{
    const auto page = GetCurrentPage();
    if (!page) {
        GetViewDialogs().Beep();
        return;
    }
    const wxArrayString paths = GetViewDialogs().ChooseFiles(GetFrame(), UiStrings::kTitleSelectImage,
                                                             UiStrings::kFilterAddImage);
    if (paths.empty())
        return;
    // The files all get the same point, so several pictures chosen at once lie centred on one
    // another.
    AddFiles(page, GetVisibleCentre(), paths, 0);
}

wxPoint CMainView::GetVisibleCentre()
{
    // With no frame or no stage there is no visible area, and the answer is the page's origin.
    IViewStage* stage = m_viewFrame ? m_viewFrame->GetStage() : nullptr;
    if (!stage)
        return wxPoint(0, 0);
    const auto centre = stage->CentreOffsetToPage(0, 0);
    // Fractions are cut towards zero: 10.7 becomes 10 and -10.7 becomes -10.
    return wxPoint(static_cast<int>(std::trunc(centre.first)), static_cast<int>(std::trunc(centre.second)));
}

void CMainView::CentreOnVisibleArea(IZoGeometry& item)
{
    const wxPoint centre = GetVisibleCentre();
    item.SetCenter(IZoGeometry::TPoint(centre.x, centre.y));
}

void CMainView::OnAddSound(wxCommandEvent& event)
{
    // AddMediaFromChosenFile does the asking and the reporting for both media; only the texts and
    // the adding member passed to it differ.
    AddMediaFromChosenFile(event.GetId(), UiStrings::kTitleSelectSound, UiStrings::kFilterSound,
                           &CMainView::AddSoundFromFile);
}

void CMainView::OnAddVideo(wxCommandEvent& event)
{
    AddMediaFromChosenFile(event.GetId(), UiStrings::kTitleSelectVideo, UiStrings::kFilterVideo,
                           &CMainView::AddVideoFromFile);
}

void CMainView::AddMediaFromChosenFile(int commandId, const wxString& title, const wxString& wildcard,
                                       MediaAdder add)
{
    // The page is tested before the file dialog opens, so nobody chooses a file that has nowhere
    // to go.
    const auto page = GetCurrentPage();
    if (!page)
        return;
    const wxString path = GetViewDialogs().ChooseFile(GetFrame(), title, wildcard, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    // An empty path means that no file was chosen. The adder is a pointer to a member, hence the
    // call through this, and a text it returns is shown as a message.
    if (!path.empty())
        ShowFileMessage((this->*add)(page, path, commandId));
}

void CMainView::OnUpdateAddItem(wxUpdateUIEvent& event)
{
    event.Enable(GetCurrentPage() != nullptr);
}

void CMainView::OnUpdateAddSound(wxUpdateUIEvent& event)
{
    const auto root = GetDocRoot();
    // The root is tested first because the next test dereferences it. At a target player code of
    // 60 sound is enabled and video is not.
    event.Enable(root && GetTargetPlayerCode(*root) >= kLowestSoundPlayer && GetCurrentPage());
}

void CMainView::OnUpdateAddVideo(wxUpdateUIEvent& event)
{
    const auto root = GetDocRoot();
    event.Enable(root && GetTargetPlayerCode(*root) >= kLowestVideoPlayer && GetCurrentPage());
}

// ---- New pages and folders -----------------------------------------------------------

void CMainView::EnsureLastCellVisible(int pane)
{
    // A pane that does not exist or is not a list gives null, and there is nothing to scroll.
    auto* list = m_viewFrame ? dynamic_cast<IViewListPane*>(m_viewFrame->GetPane(pane)) : nullptr;
    if (!list)
        return;
    // A pane other than the library is taken to list pages, so a further list pane would need its
    // own count here.
    const int cells = pane == NViewPane::kLibrary ? CLibraryPainter(m_selection).GetCellCount()
                                                  : CPagePainter(m_selection).GetCellCount();
    // The cells are numbered from 0, so the last of 5 is cell 4.
    list->EnsureVisible(cells - 1);
}

void CMainView::OnNewPage(wxCommandEvent&)
{
    const auto owner = GetCurrentPageOwner();
    if (!owner)
        return;
    // The check is made for the one page to be added, before the command, so a full document is
    // left unchanged.
    if (auto tooMany = CheckPagesFitDocument(static_cast<std::size_t>(owner->GetPageCount()), 1)) {
        GetViewDialogs().ShowMessage(*tooMany, wxOK | wxICON_WARNING);
        return;
    }
    SubmitCommand(new NZoCommand::CNewPage(GetZoDocument(), owner));
    // This has to follow the command, since the number of cells is read at the time of the call
    // and must include the new page.
    EnsureLastCellVisible(NViewPane::kPageList);
    // Only a drawing pad asks the stage for a snapshot after a new page; without a frame or stage
    // that step is skipped.
    if (dynamic_cast<const CZoDrawingPad*>(owner.get()))
        if (IViewStage* stage = m_viewFrame ? m_viewFrame->GetStage() : nullptr)
            stage->SubmitPresceneSnapshot(owner);
}

void CMainView::OnUpdateNewPage(wxUpdateUIEvent& event)
{
    event.Enable(m_selection.GetSingleLibraryPath() != nullptr);
}

void CMainView::OnAddFolder(wxCommandEvent&)
{
    const auto page = GetCurrentPage();
    if (!page)
        return;
    auto folder = CZoFolderItem::Create();
    // The id is derived from the page's present contents, so it is asked for while the folder is
    // not yet on the page.
    folder->SetInt(NPropId::kFolderId, NextFolderId(*page));
    folder->SetDocRoot(GetDocRoot());
    // A folder gets a fixed life of one frame at the start and does not go through
    // InitNewItemLifeTime as shapes and pictures do.
    folder->SetStartFrame(0);
    folder->SetInt(NPropId::kFrameCount, 1);
    SubmitNewItem(ID_ADD_FOLDER, page, folder);
}

// ---- New library objects ----------------------------------------------------------

namespace
{

// The root's counter of the kind's default names.
const NPropId::TTag<int>& CounterOf(int commandId)
{
    // Ids other than the two named share the movie clip's counter. DefaultsOf treats them the same
    // way, so the name and the counter belong together.
    switch (commandId) {
    case ID_NEW_DRAWING_PAD:
        return NPropId::kNextDrawingPadNumber;
    case ID_NEW_FLIP_ANIMATION:
        return NPropId::kNextFlipAnimationNumber;
    default:
        return NPropId::kNextMovieClipNumber;
    }
}

SNewLibraryObject DefaultsOf(int commandId, const CZoDocRoot& root)
{
    // These are the values the dialog opens with. Frames and exposures keep the struct's own
    // defaults, as only a flip animation uses them.
    SNewLibraryObject values;
    values.commandId = commandId;
    switch (commandId) {
    case ID_NEW_DRAWING_PAD:
        values.title = root.MakeUniqueDrawingPadName();
        values.width = 640;
        values.height = 480;
        break;
    case ID_NEW_FLIP_ANIMATION:
        values.title = root.MakeUniqueFlipAnimationName();
        values.width = 320;
        values.height = 240;
        break;
    default:
        values.title = root.MakeUniqueName();
        values.width = 100;
        values.height = 100;
        break;
    }
    return values;
}

}  // namespace

void CMainView::NewLibraryObject(int commandId)
{
    const auto root = GetDocRoot();
    if (!root)
        return;
    const NPropId::TTag<int>& counter = CounterOf(commandId);
    // The number is read before the dialog and written back plus one after it, so a counter at 3
    // becomes 4.
    const int number = root->GetInt(counter);
    SNewLibraryObject values = DefaultsOf(commandId, *root);
    // The dialog changes the values in place. When it is declined, neither the counter nor the
    // library changes.
    if (!GetViewDialogs().RunNewLibraryObjectDialog(GetFrame(), values))
        return;
    // The counter moves outside the undo history, whatever title was typed.
    root->SetInt(counter, number + 1);
    GetZoDocument()->MarkChangedOutsideHistory();
    const ZoPageSize size(values.width, values.height);
    CZoFlashDocument* document = GetZoDocument();
    // Flip animations are made by the drawing pad command as well, through the constructor that
    // takes frames and exposures. The last branch takes any other id, unlike CounterOf and
    // DefaultsOf, so a new kind has to be added in all three places.
    if (commandId == ID_NEW_MOVIE_CLIP)
        SubmitCommand(new NZoCommand::CNewMovieClip(document, values.title, size));
    else if (commandId == ID_NEW_DRAWING_PAD)
        SubmitCommand(new NZoCommand::CNewDrawingPad(document, values.title, size));
    else
        SubmitCommand(new NZoCommand::CNewDrawingPad(document, values.title, size, values.frames, values.exposures));
    // As after a new page, the cells are counted only once the command has added the entry.
    EnsureLastCellVisible(NViewPane::kLibrary);
    // The page panel's items are shown for movie clips and flip animations but not for drawing
    // pads.
    if (m_viewFrame)
        m_viewFrame->ShowPanelItems(ID_PANEL_PAGE, commandId != ID_NEW_DRAWING_PAD);
}

void CMainView::OnNewMovieClip(wxCommandEvent&)
{
    NewLibraryObject(ID_NEW_MOVIE_CLIP);
}

void CMainView::OnNewDrawingPad(wxCommandEvent&)
{
    NewLibraryObject(ID_NEW_DRAWING_PAD);
}

void CMainView::OnNewFlipAnimation(wxCommandEvent&)
{
    NewLibraryObject(ID_NEW_FLIP_ANIMATION);
}

void CMainView::OnNewLibraryItem(wxCommandEvent&)
{
    static const int kCommandOfKind[] = {ID_NEW_MOVIE_CLIP, ID_NEW_DRAWING_PAD, ID_NEW_FLIP_ANIMATION};
    const std::optional<int> kind = GetViewDialogs().ChooseLibraryObjectKind(GetFrame());
    // Only 1 and 2 are used as an index; 0 and any unexpected number give a movie clip, so the
    // table cannot be read past its three entries. No choice creates nothing.
    if (kind)
        NewLibraryObject(*kind == 1 || *kind == 2 ? kCommandOfKind[*kind] : ID_NEW_MOVIE_CLIP);
}

void CMainView::OnUpdateAlwaysEnabled(wxUpdateUIEvent& event)
{
    event.Enable(true);
}

// ---- Deletion -------------------------------------------------------------------------

void CMainView::DeleteAtLevel()
{
    // Levels other than library and pages are treated as rows. The commands for one level call the
    // same three methods directly.
    switch (m_selection.GetLevel()) {
    case NSelectionLevel::kLibrary:
        DeleteLibraryEntries();
        break;
    case NSelectionLevel::kPages:
        DeletePages();
        break;
    default:
        DeleteRows();
        break;
    }
}

void CMainView::DeleteRows()
{
    const auto page = CTLItemPainter(m_selection).GetItemOwner();
    const RowPathSet* rows = m_selection.GetSelectedItemPaths();
    if (!page || !rows)
        return;
    // The rows go into a set, so a row that is selected and also lies in a selected folder is
    // listed once.
    std::set<NZoCommand::TimelineRowPath> paths(rows->begin(), rows->end());
    // A folder takes every row it spans with it.
    for (const SelectionPath& path : *rows) {
        // Only an item row can be a folder, so the item is looked up for paths of one element
        // alone.
        const auto* folder = path.size() == 1 ? dynamic_cast<const CZoFolderItem*>(page->GetItem(path[0]).get())
                                              : nullptr;
        if (!folder)
            continue;
        const SFolderRowRange range = GetFolderRowRange(*page->GetItems(), *folder);
        // Both ends belong to the range: a folder at row 2 whose last row is 5 adds rows 2, 3, 4
        // and 5. A range that starts below 0 adds nothing.
        for (int row = range.row; row >= 0 && row <= range.lastRow; ++row)
            paths.insert({row});
    }
    if (!paths.empty())
        SubmitCommand(new NZoCommand::CDeleteTLItem(GetZoDocument(), page, paths));
}

// Gives the page indices that may be deleted and shows the refusal itself. Callers see an empty
// set both when nothing is selected and when the deletion is refused, and need not tell them
// apart.
std::set<int> CMainView::PagesToDelete()
{
    const auto owner = GetCurrentPageOwner();
    const PageSelectionMap* pages = m_selection.GetSelectedPageSet();
    std::set<int> indices;
    if (!owner || !pages)
        return indices;
    // Only the first element of each path counts, so several entries of the same page become one
    // index.
    for (const auto& entry : *pages)
        if (!entry.first.empty())
            indices.insert(entry.first.front());
    // One page has to remain: with 3 pages, deleting 2 is allowed, while selecting all 3 shows the
    // message and empties the set.
    if (!indices.empty() && static_cast<int>(indices.size()) >= owner->GetPageCount()) {
        GetViewDialogs().ShowMessage(UiStrings::kMsgKeepOnePage, wxOK | wxICON_EXCLAMATION);
        indices.clear();
    }
    return indices;
}

void CMainView::DeletePages()
{
    const std::set<int> indices = PagesToDelete();
    if (!indices.empty())
        SubmitCommand(new NZoCommand::CDeletePage(GetZoDocument(), GetCurrentPageOwner(), indices));
}

void CMainView::DeleteLibraryEntries()
{
    const auto root = GetDocRoot();
    if (!root)
        return;
    std::set<int> indices;
    // Path {0} is the document itself and is left out. Library entries start at 1 in the tree but
    // at 0 in the root, so path {3} gives index 2.
    for (const auto& entry : m_selection.GetTree())
        if (!entry.first.empty() && entry.first.front() > 0)
            indices.insert(entry.first.front() - 1);
    if (indices.empty())
        return;
    // One entry that is still in use refuses the deletion of the whole selection, and the text
    // that comes back is shown.
    if (const auto inUse = FindLibraryUsage(*root, indices)) {
        GetViewDialogs().ShowMessage(*inUse, wxOK);
        return;
    }
    SubmitCommand(new NZoCommand::CDeleteLibraryItem(GetZoDocument(), root, indices));
}

void CMainView::OnDelete(wxCommandEvent&)
{
    DeleteAtLevel();
}

void CMainView::OnDeleteItem(wxCommandEvent&)
{
    DeleteRows();
}

void CMainView::OnDeletePage(wxCommandEvent&)
{
    DeletePages();
}

void CMainView::OnDeleteLibraryItem(wxCommandEvent&)
{
    DeleteLibraryEntries();
}

void CMainView::OnUpdateDelete(wxUpdateUIEvent& event)
{
    event.Enable(CanDeleteAtLevel(m_selection));
}

void CMainView::OnUpdateDeleteItem(wxUpdateUIEvent& event)
{
    event.Enable(CanDeleteRows(m_selection));
}

void CMainView::OnUpdateDeletePage(wxUpdateUIEvent& event)
{
    event.Enable(HasPagesSelected(m_selection));
}

void CMainView::OnUpdateDeleteLibraryItem(wxUpdateUIEvent& event)
{
    event.Enable(HasLibraryItemSelected(m_selection));
}

// ---- Copy and cut ---------------------------------------------------------------------

namespace
{

// Puts the data object on the clipboard, which owns it from then on.
void PutOnClipboard(wxDataObject* data)
{
    if (!wxTheClipboard->SetData(data))
        delete data;
}

}  // namespace

void CMainView::CopyRows()
{
    const ZoObjVector objects = CTLItemPainter(m_selection).GetSelectedObjectList();
    // The class of the selection decides which data object is made, and that in turn decides which
    // paste method OnPaste calls.
    switch (ClassifyRowSelection(m_selection)) {
    case NRowSelection::kItems: {
        const auto page = CTLItemPainter(m_selection).GetItemOwner();
        for (const auto& object : objects)
            if (const auto* folder = dynamic_cast<const CZoFolderItem*>(object.get())) {
                // The first folder found is copied together with its contents and ends the copy;
                // the other selected rows are not added to it.
                ZoObjVector copies;
                CopyFolderWithContents(*page, *folder, copies);
                PutOnClipboard(new CZoDataObject_Item(copies));
                return;
            }
        PutOnClipboard(new CZoDataObject_Item(objects));
        break;
    }
    case NRowSelection::kUnitsOfOneItem:
        // Units go out as an effect object, so a later paste applies them to the selected items
        // instead of adding new ones to the page.
        PutOnClipboard(new CZoDataObject_Effect(objects));
        break;
    case NRowSelection::kItemsWithTheirUnits: {
        // The rows of the units are filtered out, because this data object goes to PasteItems,
        // which adds items to a page.
        ZoObjVector items;
        for (const auto& object : objects)
            if (dynamic_cast<const CZoItem*>(object.get()))
                items.push_back(object);
        PutOnClipboard(new CZoDataObject_Item(items));
        break;
    }
    default:
        break;
    }
}

void CMainView::CopyAtLevel()
{
    // The locker holds the clipboard open until the method returns, which PutOnClipboard relies
    // on. If it cannot be opened, nothing is copied.
    wxClipboardLocker locker;
    if (!locker)
        return;
    switch (m_selection.GetLevel()) {
    case NSelectionLevel::kLibrary: {
        const ZoObjVector entries = CLibraryPainter(m_selection).GetSelectedObjectList();
        // Path {0} in the tree is the document, which is no library entry. If it is among the
        // selected ones, nothing at all is copied and the beep says so.
        const bool withDocument = m_selection.GetTree().count({0}) != 0;
        if (entries.empty() || withDocument)
            GetViewDialogs().Beep();
        else
            PutOnClipboard(new CZoDataObject_Library(entries));
        break;
    }
    case NSelectionLevel::kPages: {
        const ZoObjVector pages = CPagePainter(m_selection).GetSelectedPageList();
        if (pages.empty())
            GetViewDialogs().Beep();
        else
            PutOnClipboard(new CZoDataObject_Page(pages));
        break;
    }
    default:
        CopyRows();
        break;
    }
}

void CMainView::OnCopy(wxCommandEvent&)
{
    // Anything other than the library and page levels counts as rows, which matches the default
    // branches of CopyAtLevel and DeleteAtLevel.
    const int level = m_selection.GetLevel();
    const bool allowed = level == NSelectionLevel::kLibrary ? HasLibraryItemSelected(m_selection)
                         : level == NSelectionLevel::kPages ? HasPagesSelected(m_selection)
                                                            : CanCopyRows(m_selection);
    if (allowed)
        CopyAtLevel();
}

void CMainView::OnCut(wxCommandEvent&)
{
    if (!CanCutAtLevel(m_selection))
        return;
    // A cut that may not delete leaves the clipboard alone too.
    if (m_selection.GetLevel() == NSelectionLevel::kPages && PagesToDelete().empty())
        return;
    // The copy has to come first, since it reads the selected objects that the deletion removes.
    // For pages, DeletePages then asks PagesToDelete a second time.
    CopyAtLevel();
    DeleteAtLevel();
}

void CMainView::OnUpdateCut(wxUpdateUIEvent& event)
{
    event.Enable(CanCutAtLevel(m_selection));
}

void CMainView::OnUpdateCopy(wxUpdateUIEvent& event)
{
    event.Enable(CanCopyAtLevel(m_selection));
}

// Nothing is set here, so the state of the command does not follow the clipboard; OnPaste finds
// out for itself whether there is something to paste.
void CMainView::OnUpdatePaste(wxUpdateUIEvent&)
{
}

// ---- Paste -----------------------------------------------------------------------------

bool CMainView::PasteEffect(const ZoObjVector& units)
{
    const auto page = CTLItemPainter(m_selection).GetItemOwner();
    const RowPathSet* rows = m_selection.GetSelectedItemPaths();
    const ZoObjVector selected = CTLItemPainter(m_selection).GetSelectedObjectList();
    std::vector<std::shared_ptr<CZoItem>> targets;
    // Only geometry items can receive units; other selected objects are left out here and noticed
    // by the count below.
    for (const auto& object : selected)
        if (auto item = std::dynamic_pointer_cast<CZoGeometryItem>(object))
            targets.push_back(item);
    // A smaller target list means that some selected object cannot take the units, and then none
    // of them gets any: 3 selected objects with 2 geometry items end in a beep.
    if (!page || !rows || rows->empty() || targets.empty() || targets.size() != selected.size()) {
        GetViewDialogs().Beep();
        return false;
    }
    // With no units the second operand is not evaluated, so no command is created and the answer
    // is false.
    return !units.empty() && SubmitCommand(new NZoCommand::CPasteEffect(GetZoDocument(), page, targets, units));
}

bool CMainView::PasteItems(const ZoObjVector& objects)
{
    const auto page = GetCurrentPage();
    if (!page) {
        GetViewDialogs().Beep();
        return false;
    }
    // Objects that hold the library entry being edited are refused, since pasting them would make
    // the entry contain itself.
    if (AnyHoldsEditedEntry(objects, CLibraryPainter(m_selection).GetCurrentEntry())) {
        GetViewDialogs().ShowMessage(UiStrings::kMsgPasteContainsPage, wxOK);
        return false;
    }
    // A video is refused only when the page already has one, so the same objects can still be
    // pasted on a page without a video.
    if (HoldsVideo(page) && ContainsVideo(objects)) {
        GetViewDialogs().ShowMessage(UiStrings::kMsgOneVideoPerPage, wxOK);
        return false;
    }
    return !objects.empty() && SubmitCommand(new NZoCommand::CPasteItem(GetZoDocument(), page, objects));
}

bool CMainView::PastePages(const ZoObjVector& objects)
{
    const auto owner = GetCurrentPageOwner();
    if (!owner) {
        GetViewDialogs().Beep();
        return false;
    }
    if (AnyHoldsEditedEntry(objects, CLibraryPainter(m_selection).GetCurrentEntry())) {
        GetViewDialogs().ShowMessage(UiStrings::kMsgPasteContainsClip, wxOK);
        return false;
    }
    // All the pages to be pasted are counted at once, so either they all fit or none is pasted: an
    // owner of 10 pages and 3 new ones are checked as 10 and 3.
    if (auto tooMany = CheckPagesFitDocument(static_cast<std::size_t>(owner->GetPageCount()), objects.size())) {
        GetViewDialogs().ShowMessage(*tooMany, wxOK | wxICON_WARNING);
        return false;
    }
    const bool pasted = !objects.empty() && SubmitCommand(new NZoCommand::CPastePage(GetZoDocument(), owner, objects));
    // This runs after the command so that the pasted pages are counted; if nothing was pasted, it
    // merely shows the last page there is.
    EnsureLastCellVisible(NViewPane::kPageList);
    return pasted;
}

void CMainView::OnPaste(wxCommandEvent&)
{
    // Keeps wxWidgets from showing log messages while one format after another is tried on the
    // clipboard. It stays in force for the whole method.
    wxLogNull quiet;
    wxClipboardLocker locker;
    if (!locker)
        return;
    // The formats are tried in a fixed order: effect, items, pages, library entries, bitmap. The
    // first that has objects is the one used, and a refusal by its paste method does not lead on
    // to the next.
    CZoDataObject_Effect effect(*wxTheClipboard);
    if (effect.HasObjects()) {
        PasteEffect(*effect.TakeObjects());
        return;
    }
    CZoDataObject_Item items(*wxTheClipboard);
    if (items.HasObjects()) {
        PasteItems(*items.TakeObjects());
        return;
    }
    CZoDataObject_Page pages(*wxTheClipboard);
    if (pages.HasObjects()) {
        PastePages(*pages.TakeObjects());
        return;
    }
    CZoDataObject_Library library(*wxTheClipboard);
    if (library.HasObjects()) {
        const auto objects = library.TakeObjects();
        // Library entries go to the document root, so this branch needs no current page and makes
        // no test for one.
        SubmitCommand(new NZoCommand::CPasteLibraryItem(GetZoDocument(), GetDocRoot(), *objects));
        EnsureLastCellVisible(NViewPane::kLibrary);
        return;
    }
    wxBitmapDataObject bitmap;
    // A plain bitmap is the last resort, for pictures that do not come as one of the four object
    // formats. If there is none either, paste does nothing.
    if (!zowx::FetchClipboardData(*wxTheClipboard, bitmap))
        return;
    const auto page = GetCurrentPage();
    if (!page) {
        GetViewDialogs().Beep();
        return;
    }
    const wxImage image = bitmap.GetBitmap().ConvertToImage();
    // The centre is half the picture's size, so at its own size the picture starts at the page's
    // origin: one of 200 by 100 is centred on (100, 50).
    ShowFileMessage(AddImageItem(page, wxPoint(image.GetWidth() / 2, image.GetHeight() / 2), image,
                                 ID_CMD_PASTE_ITEM));
}
