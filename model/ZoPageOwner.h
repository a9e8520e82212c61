#pragma once
// Page owners: the base of the document root and of the two library
// timelines, movie clips and drawing pads (a pad without the drawing-pad flag
// is a flip animation).
#include "model/ZoInterfaces.h"

typedef std::vector<std::shared_ptr<CZoPage>> ZoPageList;

class CZoPageOwner : public zolib::inherit<CZoObj, IZoPageOwner, IZoIconOwner>
{
public:
    static const TagIdSet& PageOwnerTagSet();

    int GetPageCount() const override { return static_cast<int>(m_pages->size()); }
    std::shared_ptr<CZoPage> GetPage(int index) const override;
    void InsertPage(int index, const std::shared_ptr<CZoPage>& page) override;
    const std::shared_ptr<ZoPageList>& GetPages() const { return m_pages; }
    // The first page's icon, or null.
    const wxImage* GetIcon() const override;

    void DetachResources() override;
    void AttachResources() override;
    void SetDocRootOfPages(const std::shared_ptr<CZoDocRoot>& root);

private:
    std::shared_ptr<ZoPageList> m_pages = std::make_shared<ZoPageList>();
};

class CZoMovieClip : public zolib::inherit<CZoPageOwner, IZoVariableOwner, IZoCreateCopy, IZoSelectableObject,
                                           IZoDocRootChildren>
{
    QZ_ZO_CLASS(CZoMovieClip, 57238)
public:
    wxString GetKindName() const override { return "Movie Clip"; }
    wxString GetTitle(int) const override { return GetString(NPropId::kTitle); }
    void SetDocRoot(const std::shared_ptr<CZoDocRoot>& root) override { SetDocRootOfPages(root); }
};

class CZoDrawingPad : public zolib::inherit<CZoPageOwner, IZoVariableOwner, IZoCreateCopy, IZoSelectableObject,
                                            IZoDocRootChildren>
{
    QZ_ZO_CLASS(CZoDrawingPad, 14682)
public:
    void GetEditableTags(TagIdSet& ids) const override;
    wxString GetKindName() const override { return m_isDrawingPad ? "Drawing Pad" : "Flip Animation"; }
    wxString GetTitle(int) const override { return GetString(NPropId::kTitle); }
    void SetDocRoot(const std::shared_ptr<CZoDocRoot>& root) override { SetDocRootOfPages(root); }

    // Set for pads made as drawing pads, clear for flip animations.
    bool IsDrawingPad() const { return m_isDrawingPad; }
    void SetDrawingPad(bool isDrawingPad) { m_isDrawingPad = isDrawingPad; }

private:
    bool m_isDrawingPad = false;
};
