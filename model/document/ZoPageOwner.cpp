/*
 * Keeps an ordered list of pages for movie clips and drawing pads, and passes work on the whole
 * owner down to its pages: resources, document root, saving, copying, and searches for the clips
 * and pads in use. Positions outside the list are ignored or answered with null, -1 or 0. Searches
 * carry a set of visited owners through the pages, so that an owner reached twice is walked once.
 * The two timelines add a variable list to the record and answer that they use themselves.
 */
#include "model/document/ZoPageOwner.h"

#include "model/document/ZoPage.h"
#include "foundation/base/UiStrings.h"

using namespace NPropId;

const CZoObjTypes::TagIdSet& CZoPageOwner::PageOwnerTagSet()
{
    // Built on the first call and shared afterwards, so the returned reference stays valid.
    static const TagIdSet ids = ZoTagSet({&kTitle, &kPageWidth, &kPageHeight, &kLoop, &kMaskOutside});
    return ids;
}

std::shared_ptr<CZoPage> CZoPageOwner::GetPage(int index) const
{
    if (index < 0 || index >= GetPageCount())
        return nullptr;
    return (*m_pages)[static_cast<size_t>(index)];
}

void CZoPageOwner::InsertPage(int index, const std::shared_ptr<CZoPage>& page)
{
    // The page count itself is accepted as an index and appends: with 3 pages, 0 to 3 are valid
    // here, but only 0 to 2 in SetPageAt.
    if (page && index >= 0 && index <= GetPageCount())
        m_pages->insert(m_pages->begin() + index, page);
}

void CZoPageOwner::SetPageAt(int index, const std::shared_ptr<CZoPage>& page)
{
    if (page && index >= 0 && index < GetPageCount())
        (*m_pages)[static_cast<size_t>(index)] = page;
}

const wxImage* CZoPageOwner::GetIcon() const
{
    // An empty list or an empty first entry gives null; later pages are not tried.
    return m_pages->empty() || !m_pages->front() ? nullptr : m_pages->front()->GetIcon();
}

void CZoPageOwner::DetachResources()
{
    for (const auto& page : *m_pages)
        if (page)
            page->DetachResources();
}

void CZoPageOwner::AttachResources()
{
    for (const auto& page : *m_pages)
        if (page)
            page->AttachResources();
}

// Reaches the pages in the list at this moment; InsertPage and SetPageAt do not hand a root to the
// page they take.
void CZoPageOwner::SetDocRootOfPages(const std::shared_ptr<CZoDocRoot>& root)
{
    for (const auto& page : *m_pages)
        if (page)
            page->SetDocRoot(root);
}

void CZoPageOwner::RemovePage(int index)
{
    if (index >= 0 && index < GetPageCount())
        m_pages->erase(m_pages->begin() + index);
}

bool CZoPageOwner::RemovePageObject(const std::shared_ptr<CZoPage>& page)
{
    const std::optional<int> index = FindPage(page);
    if (!index)
        return false;
    RemovePage(*index);
    return true;
}

wxString CZoPageOwner::MakePageTitle(bool exposure) const
{
    std::vector<wxString> titles;
    for (const auto& page : *m_pages)
        titles.push_back(page->GetString(kTitle));
    // Titles of both kinds are gathered, but only those that start with the chosen prefix affect
    // the number.
    return MakeNumberedTitle(exposure ? UiStrings::kKindExposure : UiStrings::kKindPage, titles);
}

// Out of range, out keeps what the caller put in it, unlike GetPage, which gives null.
void CZoPageOwner::GetPageInto(int index, std::shared_ptr<CZoPage>& out) const
{
    if (index >= 0 && index < GetPageCount())
        out = (*m_pages)[static_cast<size_t>(index)];
}

std::optional<int> CZoPageOwner::FindPage(const std::shared_ptr<CZoPage>& page) const
{
    // Pages are compared by identity, not by title or id, so a copy of a page is not found.
    for (size_t i = 0; i < m_pages->size(); ++i)
        if ((*m_pages)[i] == page)
            return static_cast<int>(i);
    return std::nullopt;
}

ZoPageSize CZoPageOwner::GetPageSize() const
{
    return ZoPageSize(GetInt(kPageWidth), GetInt(kPageHeight));
}

void CZoPageOwner::SetPageSize(const ZoPageSize& size)
{
    SetInt(kPageWidth, size.first);
    SetInt(kPageHeight, size.second);
}

// Gives a page id, not a position; FindPageById turns it into one. Case matters in the comparison.
int CZoPageOwner::FindPageByTitle(const wxString& title) const
{
    for (const auto& page : *m_pages)
        if (page->GetString(kTitle) == title)
            return page->GetInt(kPageId);
    return 0;
}

int CZoPageOwner::FindPageById(int id) const
{
    for (size_t i = 0; i < m_pages->size(); ++i)
        if ((*m_pages)[i]->GetInt(kPageId) == id)
            return static_cast<int>(i);
    return -1;
}

int CZoPageOwner::GetPageId(int index) const
{
    const std::shared_ptr<CZoPage> page = GetPage(index);
    return page ? page->GetInt(kPageId) : 0;
}

void CZoPageOwner::Serialize(CZoArchive& archive)
{
    CZoObj::Serialize(archive);
    ArchiveObjectList<CZoPage>(archive, *m_pages);
    // A page has one owner and one place in it; a page listed again would be
    // walked again with all its items on every pass over the tree.
    if (archive.IsLoading())
        for (const auto& page : *m_pages)
            archive.TakeAsMember(*page);
}

bool CZoPageOwner::UsesMovieClip(const std::shared_ptr<const CZoMovieClip>& clip, ZoHolderVisitSet& visited) const
{
    // An owner already in the set has been searched or is being searched further up, so it has
    // nothing new to add; this also ends the recursion when clips contain each other. A query
    // needs a fresh set, or owners seen by an earlier one are passed over.
    if (!visited.insert(this).second)
        return false;
    for (const auto& page : *m_pages)
        if (page->CZoItemOwner::UsesMovieClip(clip, visited))
            return true;
    return false;
}

void CZoPageOwner::CollectMovieClips(ZoMovieClipSet& out, ZoHolderVisitSet& visited) const
{
    if (!visited.insert(this).second)
        return;
    for (const auto& page : *m_pages)
        page->CZoItemOwner::CollectMovieClips(out, visited);
}

bool CZoPageOwner::UsesDrawingPad(const std::shared_ptr<const CZoDrawingPad>& pad, ZoHolderVisitSet& visited) const
{
    if (!visited.insert(this).second)
        return false;
    for (const auto& page : *m_pages)
        if (page->CZoItemOwner::UsesDrawingPad(pad, visited))
            return true;
    return false;
}

void CZoPageOwner::CollectDrawingPads(ZoDrawingPadSet& out, ZoHolderVisitSet& visited) const
{
    if (!visited.insert(this).second)
        return;
    for (const auto& page : *m_pages)
        page->CZoItemOwner::CollectDrawingPads(out, visited);
}

void CZoPageOwner::RemoveAllSoundContinuations()
{
    for (const auto& page : *m_pages)
        if (page)
            RemoveSoundContinuations(*page);
}

void CZoPageOwner::CopyPagesInto(CZoPageOwner& target) const
{
    CopyPropertiesTo(&target);
    // Each page makes its own copy, which goes behind the pages the target already has.
    for (const auto& page : *m_pages)
        target.AppendPage(std::dynamic_pointer_cast<CZoPage>(page->CreateCopy()));
}

// ---- Movie clips and drawing pads -------------------------------------------
const CZoObjTypes::TagIdSet& CZoMovieClip::GetTagSet() const { return PageOwnerTagSet(); }

void CZoMovieClip::Serialize(CZoArchive& archive)
{
    CZoPageOwner::Serialize(archive);
    // The variables follow the pages in the record and exist only from this version on; the check
    // holds for loading and saving alike.
    if (archive.GetVersion() >= kVersionClipVariables)
        IZoVariableOwner::SerializeList(archive);
}

void CZoMovieClip::CopyInto(const CZoObjPtr& target) const
{
    if (auto clip = std::dynamic_pointer_cast<CZoMovieClip>(target))
        CopyPagesInto(*clip);
}

bool CZoMovieClip::UsesMovieClip(const std::shared_ptr<const CZoMovieClip>& clip, ZoHolderVisitSet& visited) const
{
    // The comparison comes before the visited check, so a clip already walked still answers that
    // it uses itself.
    return clip.get() == this || CZoPageOwner::UsesMovieClip(clip, visited);
}

const CZoObjTypes::TagIdSet& CZoDrawingPad::GetTagSet() const
{
    static const TagIdSet ids =
        ZoTagSet(PageOwnerTagSet(), {&kFramesPerExposure, &kPreviousExposureCount, &kDrawingPadFlag});
    return ids;
}

void CZoDrawingPad::GetEditableTags(TagIdSet& ids) const
{
    // The flag tells the two kinds apart and is not offered for editing. A drawing pad also hides
    // its exposure settings, which a flip animation leaves open.
    ids = GetTagSet();
    ZoEraseTags(ids, {&kDrawingPadFlag});
    if (IsDrawingPad())
        ZoEraseTags(ids, {&kPreviousExposureCount, &kFramesPerExposure});
}

void CZoDrawingPad::Serialize(CZoArchive& archive)
{
    CZoPageOwner::Serialize(archive);
    if (archive.GetVersion() >= kVersionClipVariables)
        IZoVariableOwner::SerializeList(archive);
}

void CZoDrawingPad::CopyInto(const CZoObjPtr& target) const
{
    if (auto pad = std::dynamic_pointer_cast<CZoDrawingPad>(target))
        CopyPagesInto(*pad);
}

bool CZoDrawingPad::UsesDrawingPad(const std::shared_ptr<const CZoDrawingPad>& pad, ZoHolderVisitSet& visited) const
{
    return pad.get() == this || CZoPageOwner::UsesDrawingPad(pad, visited);
}

const CZoObjTypes::TagIdSet& CZoFolder::GetTagSet() const
{
    static const TagIdSet ids;
    return ids;
}
