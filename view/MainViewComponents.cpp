// The view's component files (library entries and pages written to and read
// from .zofc files), page backgrounds and pre-scene pictures, the editing of
// text items in their dialogs, and the upload. Each change of the document
// is one submitted command; a failing file changes nothing.
#include "view/MainView.h"

#include "view/document/ZoShellDocument.h"
#include "view/ArrangeRules.h"
#include "view/EditRules.h"
#include "view/NewItemRules.h"
#include "view/Painters.h"
#include "view/SelectionQueries.h"
#include "view/ViewDialogs.h"
#include "commands/PageValueCommands.h"
#include "commands/PartialLoad.h"
#include "commands/ReplaceCommands.h"
#include "foundation/base/CommandIds.h"
#include "foundation/base/UiStrings.h"
#include "model/archive/Archive.h"
#include "model/document/ZoDataObjects.h"
#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/document/ZoPageOwner.h"
#include "model/items/ZoItemClasses.h"
#include "model/units/ZoUnits.h"

#include <wx/log.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <new>

namespace
{

constexpr int kLifeStart = 0;
// 0x7FFF is 32767 frames, counted from frame 0. Component backgrounds do not use this life; they
// get theirs from InitNewItemLifeTime.
constexpr int kLifeFrames = 0x7FFF;

// Save as Component kinds and their dialog titles.
constexpr int kComponentOfLibraryEntries = 0;
constexpr int kComponentOfPages = 1;

// A null result marks an unknown kind, on which SaveAsComponent stops. The pointers lead to shared
// constants, so the caller must not delete them.
const wxString* ComponentDialogTitle(int kind)
{
    switch (kind) {
    case kComponentOfLibraryEntries:
        return &UiStrings::kTitleSaveMovieClip;
    case kComponentOfPages:
        return &UiStrings::kTitleStorePages;
    default:
        return nullptr;
    }
}

void SetBackgroundLife(CZoItem& item)
{
    // Through the setters, so the properties' ranges apply.
    item.SetStartFrame(kLifeStart);
    item.SetFrameCount(kLifeFrames);
}

// A picture item of the image, fitted into the page or at its own size.
std::shared_ptr<CZoImageItem> MakePicture(const wxImage& image, bool fitted)
{
    auto item = CZoImageItem::Create();
    item->SetImage(image);
    // The item's class is the same either way; this flag alone tells a fitted picture from one at
    // its own size.
    item->SetBool(NPropId::kImageFlag, fitted);
    return item;
}

// The objects of a component file; nothing when the file cannot be read or
// the archive refuses it.
std::optional<CZoPartOfDoc::ObjectList> ReadComponentFile(const wxString& path)
{
    try {
        // Keeps wxWidgets from reporting a failed open in its own message; the caller turns the
        // empty result into one. It lasts until the try block is left.
        wxLogNull quiet;
        wxFileInputStream in(path);
        // A stream that is merely at its end, as with an empty file, is not refused here but left
        // to the archive.
        if (!in.IsOk() && in.GetLastError() != wxSTREAM_EOF)
            return std::nullopt;
        auto container = CZoPartOfDoc::Create();
        CZoArchive archive(in, CZoArchive::OpenForLoading());
        container->Serialize(archive);
        // The list is filled only after Serialize has come through, so a file that fails halfway
        // yields no partial list.
        CZoPartOfDoc::ObjectList objects;
        container->AppendObjectsTo(objects);
        return objects;
    } catch (CZoArchive::failed_to_archive) {
    } catch (const std::bad_alloc&) {
        // A hostile file that asks for more memory than there is.
    }
    return std::nullopt;
}

// The one selected object of the rows when it is a T, with the current page.
template <class T> std::shared_ptr<T> SingleSelectedOfKind(const CViewSelection& selection)
{
    const ZoObjVector objects = CTLItemPainter(selection).GetSelectedObjectList();
    if (objects.size() != 1 || !CPagePainter(selection).GetCurrentPage())
        return nullptr;
    // The cast also accepts classes derived from T; an object of another kind gives null, just as
    // a selection of none or several does.
    return std::dynamic_pointer_cast<T>(objects.front());
}

// One entry, one page and one row, and the row's object a T.
template <class T> bool CanEditSingle(const CViewSelection& selection)
{
    const RowPathSet* rows = selection.GetSelectedItemPaths();
    // The rows are counted as well, because SingleSelectedOfKind counts only the objects behind
    // them.
    return rows && rows->size() == 1 && SingleSelectedOfKind<T>(selection) != nullptr;
}

// The copy's size keeps the edited geometry's scale at the copy's natural
// size (a move unit's natural size is its item's).
void KeepScale(const IZoGeometry& edited, IZoGeometry& copy)
{
    // For example, a width of 200 at a natural width of 100 is a scale of 2, so a copy whose
    // natural width is 150 becomes 300 wide.
    copy.SetSize(KeepScaleAtNaturalSize(edited.GetSize(), edited.GetOriginalSize(), copy.GetOriginalSize()));
}

// The item, then each of its move units by index, keep their scales.
void KeepScaleOfItemAndMoves(const CZoGeometryItem& edited, CZoGeometryItem& copy)
{
    KeepScale(edited, copy);
    // The copy may have more or fewer move units than the edited item, so only the indices both
    // have are paired: with 3 and 2 units, 0 and 1. The calls are qualified to reach the move
    // units' own GetCount and GetAt.
    const int moves = std::min(edited.IZoMoveUnitOwner::GetCount(), copy.IZoMoveUnitOwner::GetCount());
    for (int i = 0; i < moves; ++i) {
        const auto editedMove = edited.IZoMoveUnitOwner::GetAt(i);
        const auto copyMove = copy.IZoMoveUnitOwner::GetAt(i);
        if (editedMove && copyMove)
            KeepScale(*editedMove, *copyMove);
    }
}

}  // namespace

// ---- Components ---------------------------------------------------------------------

void CMainView::OnUpdateLoadComponent(wxUpdateUIEvent& event)
{
    // Loading needs no selection, as LoadComponent falls back on the document root when there is
    // no current page owner.
    event.Enable(true);
}

void CMainView::OnLoadComponent(wxCommandEvent&)
{
    LoadComponent();
}

void CMainView::OnUpdateSaveLibraryItemAsComponent(wxUpdateUIEvent& event)
{
    event.Enable(HasLibraryItemSelected(m_selection));
}

void CMainView::OnSaveLibraryItemAsComponent(wxCommandEvent&)
{
    SaveAsComponent(kComponentOfLibraryEntries);
}

void CMainView::OnUpdateSavePageAsComponent(wxUpdateUIEvent& event)
{
    event.Enable(HasPagesSelected(m_selection));
}

void CMainView::OnSavePageAsComponent(wxCommandEvent&)
{
    SaveAsComponent(kComponentOfPages);
}

void CMainView::SaveAsComponent(int kind)
{
    const wxString* title = ComponentDialogTitle(kind);
    auto* document = dynamic_cast<CZoShellDocument*>(GetDocument());
    if (!title || !document)
        return;
    ZoObjVector objects;
    // The kind decides the level here and the title above, so a new kind needs a case in
    // ComponentDialogTitle and its own level here; otherwise it would gather pages.
    GetSelectionObjects(m_selection, objects,
                        kind == kComponentOfLibraryEntries ? NSelectionLevel::kLibrary : NSelectionLevel::kPages);
    document->SaveComponentFile(objects, *title);
}

void CMainView::LoadComponent()
{
    auto* document = dynamic_cast<CZoShellDocument*>(GetDocument());
    if (!document)
        return;
    auto loaded = std::make_shared<std::vector<CZoObjTypes::CZoObjPtr>>();
    if (!document->LoadComponentFile(*loaded) || loaded->empty())
        return;
    // The pages go to the owner being edited, or to the document root when there is none.
    std::shared_ptr<IZoPageOwner> target = GetCurrentPageOwner();
    if (!target)
        target = GetDocRoot();
    // Only pages count towards the limit. A file with 3 pages and 2 clips, loaded into an owner of
    // 10 pages, is checked as 10 and 3.
    const auto pages = std::count_if(loaded->begin(), loaded->end(), [](const CZoObjTypes::CZoObjPtr& object) {
        return dynamic_cast<const CZoPage*>(object.get()) != nullptr;
    });
    if (auto tooMany =
            CheckPagesFitDocument(static_cast<std::size_t>(target->GetPageCount()), static_cast<std::size_t>(pages))) {
        GetViewDialogs().ShowMessage(*tooMany, wxOK | wxICON_WARNING);
        return;
    }
    try {
        // Both the making and the submitting of the command lie inside the try, so an EError from
        // either ends in a message.
        SubmitCommand(new NZoCommand::CPartialLoad(GetZoDocument(), loaded, target));
    } catch (NZoCommand::CPartialLoad::EError error) {
        GetViewDialogs().ShowMessage(NZoCommand::GetPartialLoadErrorText(error), wxOK | wxICON_WARNING);
    }
}

// ---- Backgrounds and pre-scene pictures ---------------------------------------------------

std::optional<wxString> CMainView::SetBackgroundImage(const std::shared_ptr<CZoPage>& page, const wxImage& image,
                                                      int commandId, int backgroundKind)
{
    // This stays null when the image is not valid or the background kind is none of the three. The
    // command then gets no item, which is how OnRemoveBackground takes a background away.
    std::shared_ptr<CZoGeometryItem> item;
    if (image.IsOk()) {
        // The size is checked before any item is built; the returned text is for the caller to
        // show, and nullopt means there is nothing to report.
        if (auto tooLarge = CheckPictureFitsDocument(image))
            return tooLarge;
        if (backgroundKind == NBackgroundKind::kFitted || backgroundKind == NBackgroundKind::kPlain) {
            item = MakePicture(image, backgroundKind == NBackgroundKind::kFitted);
        } else if (backgroundKind == NBackgroundKind::kTiled) {
            auto tiled = CZoTileImageItem::Create();
            tiled->SetImage(image);
            item = tiled;
        }
    }
    if (!GetCurrentPageOwner() || !page)
        return UiStrings::kMsgErrorOccurred;
    // A removal has no item whose life could be set.
    if (item)
        SetBackgroundLife(*item);
    SubmitCommand(new NZoCommand::CBackgroundItem(page, commandId, GetZoDocument(), item));
    return std::nullopt;
}

std::optional<wxString> CMainView::SetPresceneImage(const std::shared_ptr<CZoPage>& page, const wxImage& image,
                                                    int commandId)
{
    if (!GetCurrentPageOwner() || !page)
        return UiStrings::kMsgErrorOccurred;
    // As in SetBackgroundImage, an image that is not valid leaves this null, and the command is
    // still submitted, without an item.
    std::shared_ptr<CZoItem> item;
    if (image.IsOk()) {
        item = MakePicture(image, true);
        SetBackgroundLife(*item);
    }
    SubmitCommand(new NZoCommand::CPresceneItem(page, commandId, GetZoDocument(), item));
    return std::nullopt;
}

std::optional<wxString> CMainView::SetBackgroundFromComponent(const std::shared_ptr<CZoPage>& page,
                                                              const wxString& path, int commandId, int)
{
    const auto objects = ReadComponentFile(path);
    if (!objects)
        return UiStrings::kMsgLoadFileFailed;
    if (const auto root = GetDocRoot()) {
        root->LinkChildrenToRoot();
        root->FixUpAfterLoad();
    }
    std::shared_ptr<CZoMovieClip> clip;
    // The first clip in the file is used and later ones are ignored. The assignment in the
    // condition leaves clip null when no object is one.
    for (const auto& object : *objects)
        if ((clip = std::dynamic_pointer_cast<CZoMovieClip>(object)))
            break;
    // A readable file without a clip ends here with nothing changed and no text to show.
    if (!clip || !page)
        return std::nullopt;
    // The item holds the clip; the clip does not enter the library.
    auto item = CZoMovieClipItem::Create();
    item->SetMovieClip(clip);
    // The item takes the clip's page size, so a clip of 100 by 80 gives an item of 100 by 80.
    const ZoPageSize size = clip->GetPageSize();
    item->SetSize(IZoGeometry::TPoint(size.first, size.second));
    InitNewItemLifeTime(page, *item);
    SubmitCommand(new NZoCommand::CBackgroundItem(page, commandId, GetZoDocument(), item));
    return std::nullopt;
}

void CMainView::OnUpdateRemoveBackground(wxUpdateUIEvent& event)
{
    const auto page = GetCurrentPage();
    event.Enable(page && page->GetBackgroundItem());
}

void CMainView::OnRemoveBackground(wxCommandEvent&)
{
    // An empty wxImage fails IsOk, so the background kind passed here is never looked at. With no
    // current page, the error text that comes back is shown.
    ShowFileMessage(SetBackgroundImage(GetCurrentPage(), wxImage(), ID_REMOVE_BACKGROUND, 0));
}

// ---- Text editing and upload -----------------------------------------------------------------

void CMainView::OnUpdateEditText(wxUpdateUIEvent& event)
{
    event.Enable(CanEditSingle<CZoTextItem>(m_selection));
}

void CMainView::OnEditText(wxCommandEvent&)
{
    EditTextItem();
}

void CMainView::OnUpdateEditVariableItem(wxUpdateUIEvent& event)
{
    event.Enable(CanEditSingle<CZoDynamicTextItem>(m_selection));
}

void CMainView::OnEditVariableItem(wxCommandEvent&)
{
    EditDynamicTextItem();
}

void CMainView::EditTextItem()
{
    const auto item = SingleSelectedOfKind<CZoTextItem>(m_selection);
    const auto page = GetCurrentPage();
    if (!item || !page)
        return;
    // The dialog returns a separate object and the original is what the command replaces, so
    // without a copy there is nothing to submit.
    const auto copy = GetViewDialogs().EditTextItem(GetFrame(), item);
    if (!copy)
        return;
    // The new text can have another natural size, so the scale is carried over before the command
    // receives the copy.
    KeepScaleOfItemAndMoves(*item, *copy);
    SubmitCommand(new NZoCommand::CReplaceItemOnPage(ID_EDIT_TEXT, GetZoDocument(), page, copy, item));
}

void CMainView::EditDynamicTextItem()
{
    // The steps are those of EditTextItem, with the dialog and command id of dynamic text; a
    // change to one usually concerns the other.
    const auto item = SingleSelectedOfKind<CZoDynamicTextItem>(m_selection);
    const auto page = GetCurrentPage();
    if (!item || !page)
        return;
    const auto copy = GetViewDialogs().EditDynamicTextItem(GetFrame(), item);
    if (!copy)
        return;
    KeepScaleOfItemAndMoves(*item, *copy);
    SubmitCommand(new NZoCommand::CReplaceItemOnPage(ID_EDIT_VARIABLE_ITEM, GetZoDocument(), page, copy, item));
}

void CMainView::OnUpload(wxCommandEvent&)
{
    GetViewDialogs().RunUpload(wxString(), GetFrame());
}
