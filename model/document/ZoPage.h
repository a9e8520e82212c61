#pragma once
// A page: its items, length, script units, thumbnail and background item.
#include "model/items/ZoItemOwner.h"

class CZoGeometryItem;

class CZoPage : public zolib::inherit<CZoObj, CZoItemOwner, IZoFrameCountKeeper, IZoScriptUnitOwner,
                                      IZoCreateCopy, IZoIconOwner, IZoSelectableObject, IZoDocRootChildren>
{
    QZ_ZO_CLASS(CZoPage, 60911)
public:
    // Page kinds of the pages of drawing pads and flip animations.
    static constexpr int kPageKindDrawingPad = 3;
    static constexpr int kPageKindFlipAnimation = 4;

    void GetEditableTags(TagIdSet& ids) const override;
    void Serialize(CZoArchive& archive) override;
    // An automatic page lasts until its last item with a length of its own
    // ends (sound items do not count), at most 16000 frames.
    int GetFrameCount() const override;
    // Items, script units, icon and background item are copied deeply.
    void CopyInto(const CZoObjPtr& target) const override;
    // A new page is 100 frames long.
    void InitAsNew() override { SetInt(NPropId::kFrameCount, 100); }
    void DetachResources() override { DetachResourcesOfItems(); }
    void AttachResources() override { AttachResourcesOfItems(); }

    wxString GetKindName() const override;
    bool IsExposure() const;
    wxString GetTitle(int position) const override;
    void SetDocRoot(const std::shared_ptr<CZoDocRoot>& root) override { SetDocRootOfItems(root); }
    const wxImage* GetIcon() const override { return m_icon.IsOk() ? &m_icon : nullptr; }

    void SetIcon(const wxImage& image) { m_icon = image; }
    void ClearIcon() { m_icon = wxImage(); }
    bool IsFrameCountAutomatic() const { return GetBool(NPropId::kPageAutoFrameCount); }
    std::shared_ptr<CZoGeometryItem> GetBackgroundItem() const override { return m_background; }
    void SetBackgroundItem(const std::shared_ptr<CZoGeometryItem>& item) { m_background = item; }
    std::shared_ptr<CZoItem> GetPresceneItem() const override { return m_prescene; }
    void SetPresceneItem(const std::shared_ptr<CZoItem>& item) { m_prescene = item; }
    // The kind is kept as a property, so that it survives saving and copying.
    int GetPageKind() const { return GetInt(NPropId::kPageKind); }
    void SetPageKind(int kind) { SetInt(NPropId::kPageKind, kind); }
    bool IsLoadingPage() const { return m_loadingPage; }
    void SetLoadingPage(bool mark) { m_loadingPage = mark; }

private:
    wxImage m_icon;
    std::shared_ptr<CZoGeometryItem> m_background;
    std::shared_ptr<CZoItem> m_prescene;
    bool m_loadingPage = false;
};

// Drops the page's sound continuations and clears the stream mark of its
// sound items; the publisher calls it when a movie is done.
void RemoveSoundContinuations(CZoPage& page);
