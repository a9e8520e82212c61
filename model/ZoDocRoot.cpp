/*
 * Builds the document root's id set on top of the page owner's, and guards access to the library
 * list.
 */
#include "model/ZoDocRoot.h"

using namespace NPropId;

const CZoObjTypes::TagIdSet& CZoDocRoot::GetTagSet() const
{
    static const TagIdSet ids = ZoTagSet(
        PageOwnerTagSet(),
        {&kBackgroundColor, &kFrameRate, &kFrameRateInt, &kReadProtect, &kCompression, &kJpegQuality, &kSyncSound,
         &kLoadingPage, &kPublishPath, &kOutputHtml, &kTransparentBackground, &kDocFlag4018, &kFlashVersion,
         &kNextMovieClipNumber, &kNextPageId, &kNextDrawingPadNumber, &kNextFlipAnimationNumber});
    return ids;
}

void CZoDocRoot::GetEditableTags(TagIdSet& ids) const
{
    // The assignment copies the shared static set, so the erasing below affects this caller only.
    ids = GetTagSet();
    ZoEraseTags(ids, {&kMaskOutside, &kNextPageId, &kNextMovieClipNumber, &kNextDrawingPadNumber,
                      &kNextFlipAnimationNumber});
}

CZoObjTypes::CZoObjPtr CZoDocRoot::GetEntry(int index) const
{
    if (index < 0 || index >= GetEntryCount())
        return nullptr;
    return (*m_library)[static_cast<size_t>(index)];
}

void CZoDocRoot::InsertEntry(int index, const CZoObjPtr& entry)
{
    // An index equal to the count appends: with 3 entries, 0 to 3 are accepted. Other indexes and
    // empty entries are ignored without a report.
    if (entry && index >= 0 && index <= GetEntryCount())
        m_library->insert(m_library->begin() + index, entry);
}
