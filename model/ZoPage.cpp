/*
 * Decides which properties a page offers for editing and how it is labelled, both depending on the
 * page kind.
 */
#include "model/ZoPage.h"

#include "model/ZoItem.h"
#include "foundation/Format.h"

using namespace NPropId;

const CZoObjTypes::TagIdSet& CZoPage::GetTagSet() const
{
    static const TagIdSet ids =
        ZoTagSet({&kTitle, &kFrameCount, &kPauseAtEnd, &kPageId, &kPageAutoFrameCount, &kShowPreviousExposure});
    return ids;
}

void CZoPage::GetEditableTags(TagIdSet& ids) const
{
    ids = GetTagSet();
    // Exposures never offer a frame count but keep the previous-exposure switch; ordinary pages
    // lose that switch, and the frame count too while it is automatic.
    if (m_pageKind == kPageKindDrawingPad || m_pageKind == kPageKindFlipAnimation) {
        ZoEraseTags(ids, {&kFrameCount});
        return;
    }
    ZoEraseTags(ids, {&kShowPreviousExposure});
    if (IsFrameCountAutomatic())
        ZoEraseTags(ids, {&kFrameCount});
}

wxString CZoPage::GetKindName() const
{
    return m_pageKind == kPageKindDrawingPad || m_pageKind == kPageKindFlipAnimation ? "Exposure" : "Page";
}

wxString CZoPage::GetTitle(int position) const
{
    const wxString title = GetString(kTitle);
    if (title.empty())
        return "Untitled";
    // Positions count from 0 but are shown from 1: position 0 titled "Intro" gives "1 : Intro".
    return zolib::FormatText("%1% : %2%", position + 1, title);
}
