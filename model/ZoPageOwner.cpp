/*
 * Manages the page list behind movie clips and drawing pads and passes resource and document-root
 * calls on to the pages. The property ids common to page owners are defined once, and a pad
 * extends them with its exposure settings.
 */
#include "model/ZoPageOwner.h"

#include "model/ZoPage.h"

using namespace NPropId;

const CZoObjTypes::TagIdSet& CZoPageOwner::PageOwnerTagSet()
{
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
    // Index equal to the count appends; a null page or any other index outside the list is
    // ignored.
    if (page && index >= 0 && index <= GetPageCount())
        m_pages->insert(m_pages->begin() + index, page);
}

const wxImage* CZoPageOwner::GetIcon() const
{
    // The pointer is borrowed from the first page, so inserting a page at index 0 changes which
    // icon is returned.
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

void CZoPageOwner::SetDocRootOfPages(const std::shared_ptr<CZoDocRoot>& root)
{
    for (const auto& page : *m_pages)
        if (page)
            page->SetDocRoot(root);
}

const CZoObjTypes::TagIdSet& CZoMovieClip::GetTagSet() const { return PageOwnerTagSet(); }

const CZoObjTypes::TagIdSet& CZoDrawingPad::GetTagSet() const
{
    static const TagIdSet ids = ZoTagSet(PageOwnerTagSet(), {&kFramesPerExposure, &kPreviousExposureCount});
    return ids;
}

void CZoDrawingPad::GetEditableTags(TagIdSet& ids) const
{
    ids = GetTagSet();
    // Flip animations keep both exposure settings; a pad flagged as a drawing pad carries them but
    // does not offer them.
    if (m_isDrawingPad)
        ZoEraseTags(ids, {&kPreviousExposureCount, &kFramesPerExposure});
}
