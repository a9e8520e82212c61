/*
 * Prepares new items, pages and library objects in the constructors and links them in DoIt. The
 * command holds the new object in m_child throughout, so it outlives an undo and a redo links the
 * same object again with the same title and page id. Linking comes before EnterDocument, and
 * unlinking before LeaveDocument. Library objects share their steps through a template, whose
 * Prepare the derived constructors call.
 */
#include "commands/NewCommands.h"

#include "commands/ZoFlashDocument.h"
#include "foundation/base/CommandIds.h"

namespace NZoCommand
{
namespace {

// What a new flip animation's exposures start with when made as a drawing pad.
constexpr int kPadFramesPerExposure = 1;
constexpr int kPadPreviousExposures = 0;

}  // namespace

// The title is made unique here and not in DoIt, so it does not change between do and redo.
CNewItem::CNewItem(int commandId, CZoFlashDocument* document, const std::shared_ptr<CZoItemOwner>& owner,
                   const std::shared_ptr<CZoItem>& item)
    : CCommandBase(commandId, document), TNewSomething(owner, item)
{
    m_owner->MakeUniqueItemTitle(m_child);
}

bool CNewItem::DoIt()
{
    // New items go to the front of the list and push the others back by one; undo removes by
    // object, so it needs no index.
    m_owner->InsertItem(0, m_child);
    EnterDocument(m_child, GetDocument()->GetDocRoot());
    ClearOwnerPageIcon(m_owner);
    return true;
}

bool CNewItem::UndoIt()
{
    m_owner->RemoveItemObject(m_child);
    LeaveDocument(m_child);
    ClearOwnerPageIcon(m_owner);
    return true;
}

// Any CZoDrawingPad owner, whether drawing pad or flip animation, asks for an exposure title; the
// flag on the owner decides only the page kind. The title is requested before the page is linked,
// so the owner's pages do not yet include it.
CNewPage::CNewPage(CZoFlashDocument* document, const std::shared_ptr<IZoPageOwner>& owner)
    : CCommandBase(ID_NEW_PAGE, document), TNewSomething(owner, CZoPage::Create())
{
    bool exposure = false;
    if (auto pad = std::dynamic_pointer_cast<CZoDrawingPad>(owner)) {
        m_child->SetPageKind(pad->IsDrawingPad() ? CZoPage::kPageKindDrawingPad : CZoPage::kPageKindFlipAnimation);
        exposure = true;
    }
    m_child->SetString(NPropId::kTitle, m_owner->MakePageTitle(exposure));
    if (auto root = document->GetDocRoot())
        root->NewPageId(m_child);
}

bool CNewPage::DoIt()
{
    m_owner->AppendPage(m_child);
    EnterDocument(m_child, GetDocument()->GetDocRoot());
    return true;
}

bool CNewPage::UndoIt()
{
    m_owner->RemovePageObject(m_child);
    LeaveDocument(m_child);
    return true;
}

template <class TObject>
TNewLibraryObject<TObject>::TNewLibraryObject(int commandId, CZoFlashDocument* document,
                                              const std::shared_ptr<TObject>& object)
    : CCommandBase(commandId, document), TNewSomething<CZoDocRoot, TObject>(document->GetDocRoot(), object)
{
}

// A page kind of 0 leaves the kind that CZoPage::Create gave. Members are reached through this->
// because the base depends on TObject, and a plain name would not be looked up there.
template <class TObject>
void TNewLibraryObject<TObject>::Prepare(const wxString& name, const ZoPageSize& size, bool exposure, int pageKind)
{
    auto& object = this->m_child;
    object->SetPageSize(size);
    object->SetString(NPropId::kTitle, name);
    auto page = CZoPage::Create();
    if (auto root = GetDocument()->GetDocRoot()) {
        root->NewPageId(page);
        page->SetString(NPropId::kTitle, object->MakePageTitle(exposure));
        if (pageKind)
            page->SetPageKind(pageKind);
    }
    object->AppendPage(page);
}

template <class TObject>
bool TNewLibraryObject<TObject>::DoIt()
{
    this->m_owner->AppendEntry(this->m_child);
    EnterDocument(this->m_child, this->m_owner);
    return true;
}

template <class TObject>
bool TNewLibraryObject<TObject>::UndoIt()
{
    this->m_owner->RemoveFromLibrary(this->m_child);
    LeaveDocument(this->m_child);
    return true;
}

// The member definitions are in this source file, so other files can link only against the types
// instantiated here. A further library type needs its own line.
template class TNewLibraryObject<CZoMovieClip>;
template class TNewLibraryObject<CZoDrawingPad>;

CNewMovieClip::CNewMovieClip(CZoFlashDocument* document, const wxString& name, const ZoPageSize& size)
    : TNewLibraryObject(ID_NEW_MOVIE_CLIP, document, CZoMovieClip::Create())
{
    Prepare(name, size, false, 0);
}

CNewDrawingPad::CNewDrawingPad(CZoFlashDocument* document, const wxString& name, const ZoPageSize& size)
    : TNewLibraryObject(ID_NEW_DRAWING_PAD, document, CZoDrawingPad::Create())
{
    PreparePad(true, name, size, kPadFramesPerExposure, kPadPreviousExposures);
}

CNewDrawingPad::CNewDrawingPad(CZoFlashDocument* document, const wxString& name, const ZoPageSize& size,
                               int framesPerExposure, int previousExposures)
    : TNewLibraryObject(ID_NEW_FLIP_ANIMATION, document, CZoDrawingPad::Create())
{
    PreparePad(false, name, size, framesPerExposure, previousExposures);
}

// Both kinds are CZoDrawingPad objects told apart by the flag. The flag and the exposure values
// are set before Prepare, which asks the object for the title of its first page.
void CNewDrawingPad::PreparePad(bool drawingPad, const wxString& name, const ZoPageSize& size,
                                int framesPerExposure, int previousExposures)
{
    m_child->SetDrawingPad(drawingPad);
    m_child->SetInt(NPropId::kFramesPerExposure, framesPerExposure);
    m_child->SetInt(NPropId::kPreviousExposureCount, previousExposures);
    Prepare(name, size, true, drawingPad ? CZoPage::kPageKindDrawingPad : CZoPage::kPageKindFlipAnimation);
}
}  // namespace NZoCommand
