/*
 * Works out a page's length, title, kind and editable properties, and saves and copies the page
 * with its items. The page kind and the automatic length flag are plain properties that steer
 * these answers: GetEditableTags and GetKindName go through IsExposure, and GetFrameCount goes
 * through IsFrameCountAutomatic. Serialize works in both directions, so its order of calls is the
 * record layout.
 */
#include "model/document/ZoPage.h"

#include "model/items/ZoItemClasses.h"
#include "foundation/base/Format.h"
#include "foundation/base/UiStrings.h"

#include <algorithm>

using namespace NPropId;

const CZoObjTypes::TagIdSet& CZoPage::GetTagSet() const
{
    static const TagIdSet ids =
        ZoTagSet({&kTitle, &kFrameCount, &kPauseAtEnd, &kPageId, &kPageAutoFrameCount, &kShowPreviousExposure,
                  &kPageKind});
    return ids;
}

void CZoPage::GetEditableTags(TagIdSet& ids) const
{
    ids = GetTagSet();
    // The kind stays in the tag set but is never editable. An exposure has no editable length,
    // automatic or not; other pages lose the length only while it is automatic.
    ZoEraseTags(ids, {&kPageKind});
    if (IsExposure()) {
        ZoEraseTags(ids, {&kFrameCount});
        return;
    }
    ZoEraseTags(ids, {&kShowPreviousExposure});
    if (IsFrameCountAutomatic())
        ZoEraseTags(ids, {&kFrameCount});
}

wxString CZoPage::GetKindName() const
{
    return IsExposure() ? UiStrings::kKindExposure : UiStrings::kKindPage;
}

bool CZoPage::IsExposure() const
{
    const int kind = GetPageKind();
    return kind == kPageKindDrawingPad || kind == kPageKindFlipAnimation;
}

void CZoPage::Serialize(CZoArchive& archive)
{
    CZoObj::Serialize(archive);
    CZoItemOwner::Serialize(archive);
    IZoScriptUnitOwner::SerializeList(archive);
    // Older documents hold no background record, so reading one from them would misplace what
    // follows.
    if (archive.GetVersion() >= kVersionBackgroundItem)
        ArchiveOptionalObject<CZoGeometryItem>(archive, m_background);
    if (archive.IsLoading())
        ClearIcon();
}

int CZoPage::GetFrameCount() const
{
    if (!IsFrameCountAutomatic())
        return GetInt(kFrameCount);
    // Starting at 1 keeps a page without counting items one frame long. Items ending at 40 and 70
    // and a sound ending at 500 give 70.
    int last = 1;
    for (const auto& item : *GetItems()) {
        if (!item || item->GetBool(kAutoFrameCount) || dynamic_cast<const CZoSoundItem*>(item.get()))
            continue;
        last = std::max(last, item->GetEndFrame());
    }
    return std::min(last, 16000);
}

void CZoPage::CopyInto(const CZoObjPtr& target) const
{
    auto page = std::dynamic_pointer_cast<CZoPage>(target);
    if (!page)
        return;
    CopyPropertiesTo(page);
    // The copies are appended, so a target that already has items keeps them in front.
    for (const auto& item : *GetItems())
        page->AppendItem(std::dynamic_pointer_cast<CZoItem>(item->CreateCopy()));
    IZoScriptUnitOwner::CopyListTo(page);
    page->m_icon = m_icon;
    // The copy gets a background of its own: a shared one would change the
    // background of both pages when either is edited.
    page->m_background = m_background ? std::dynamic_pointer_cast<CZoGeometryItem>(m_background->CreateCopy())
                                      : nullptr;
}

wxString CZoPage::GetTitle(int position) const
{
    const wxString title = GetString(kTitle);
    if (title.empty())
        return UiStrings::kUntitled;
    return zolib::FormatText(UiStrings::kPageObjectNameFormat, position + 1, title);
}

void RemoveSoundContinuations(CZoPage& page)
{
    // The kept items go into a new list that replaces the old one at the end, so nothing is erased
    // from the list being walked.
    auto kept = std::make_shared<ZoItemList>();
    for (const auto& item : *page.GetItems()) {
        // By class id, as the publisher asks this of every page's items.
        const int classId = item ? item->GetClassId() : 0;
        if (classId == CZoVirtualSoundItem::kClassId)
            continue;
        if (classId == CZoSoundItem::kClassId)
            static_cast<CZoSoundItem&>(*item).SetStreamMark(false);
        kept->push_back(item);
    }
    page.SetItems(kept);
}
