#pragma once
// Page owners: the base of the document root and of the two library
// timelines, movie clips and drawing pads (a pad without the drawing-pad flag
// is a flip animation).
#include "model/core/ZoInterfaces.h"
#include "foundation/base/UiStrings.h"
#include <wx/string.h>
#include <vector>

typedef std::vector<std::shared_ptr<CZoPage>> ZoPageList;

class CZoPageOwner : public zolib::inherit<CZoObj, IZoPageOwner, IZoIconOwner>
{
public:
    static const TagIdSet& PageOwnerTagSet();

    int GetPageCount() const override { return static_cast<int>(m_pages->size()); }
    std::shared_ptr<CZoPage> GetPage(int index) const override;
    void InsertPage(int index, const std::shared_ptr<CZoPage>& page) override;
    void RemovePage(int index) override;
    bool RemovePageObject(const std::shared_ptr<CZoPage>& page) override;
    void SetPageAt(int index, const std::shared_ptr<CZoPage>& page) override;
    wxString MakePageTitle(bool exposure) const override;
    void GetPageInto(int index, std::shared_ptr<CZoPage>& out) const override;
    std::optional<int> FindPage(const std::shared_ptr<CZoPage>& page) const override;
    ZoPageSize GetPageSize() const override;
    void SetPageSize(const ZoPageSize& size) override;
    const std::shared_ptr<ZoPageList>& GetPages() const { return m_pages; }

    // The page id of the first page with exactly this title; 0 when none.
    int FindPageByTitle(const wxString& title) const;
    // The index of the first page with the id; -1 when none.
    int FindPageById(int id) const;
    // The id of the page at the index; 0 outside the list.
    int GetPageId(int index) const;

    void Serialize(CZoArchive& archive) override;
    bool UsesMovieClip(const std::shared_ptr<const CZoMovieClip>& clip, ZoHolderVisitSet& visited) const override;
    void CollectMovieClips(ZoMovieClipSet& out, ZoHolderVisitSet& visited) const override;
    bool UsesDrawingPad(const std::shared_ptr<const CZoDrawingPad>& pad, ZoHolderVisitSet& visited) const override;
    void CollectDrawingPads(ZoDrawingPadSet& out, ZoHolderVisitSet& visited) const override;
    // The first page's icon, or null.
    const wxImage* GetIcon() const override;

    void DetachResources() override;
    void AttachResources() override;
    void SetDocRootOfPages(const std::shared_ptr<CZoDocRoot>& root);
    // Carries published sounds over page ends while a movie is published:
    // each page, in order, loses its continuations and then gets one at its
    // start for every published sound or continuation of the page before it
    // that plays past that page's end.
    void UpdateSoundContinuations();
    // RemoveSoundContinuations on every page.
    void RemoveAllSoundContinuations();

protected:
    // The properties, then deep copies of the pages.
    void CopyPagesInto(CZoPageOwner& target) const;

private:
    std::shared_ptr<ZoPageList> m_pages = std::make_shared<ZoPageList>();
};

class CZoMovieClip : public zolib::inherit<CZoPageOwner, IZoVariableOwner, IZoCreateCopy, IZoSelectableObject,
                                           IZoDocRootChildren>
{
    QZ_ZO_CLASS(CZoMovieClip, 57238)
public:
    wxString GetKindName() const override { return UiStrings::kKindMovieClip; }
    wxString GetTitle(int) const override { return GetString(NPropId::kTitle); }
    void SetDocRoot(const std::shared_ptr<CZoDocRoot>& root) override { SetDocRootOfPages(root); }
    void Serialize(CZoArchive& archive) override;
    void CopyInto(const CZoObjPtr& target) const override;
    // A clip uses itself.
    bool UsesMovieClip(const std::shared_ptr<const CZoMovieClip>& clip, ZoHolderVisitSet& visited) const override;
};

class CZoDrawingPad : public zolib::inherit<CZoPageOwner, IZoVariableOwner, IZoCreateCopy, IZoSelectableObject,
                                            IZoDocRootChildren>
{
    QZ_ZO_CLASS(CZoDrawingPad, 14682)
public:
    void GetEditableTags(TagIdSet& ids) const override;
    wxString GetKindName() const override { return IsDrawingPad() ? UiStrings::kKindDrawingPad : UiStrings::kKindFlipAnimation; }
    wxString GetTitle(int) const override { return GetString(NPropId::kTitle); }
    void SetDocRoot(const std::shared_ptr<CZoDocRoot>& root) override { SetDocRootOfPages(root); }
    void Serialize(CZoArchive& archive) override;
    void CopyInto(const CZoObjPtr& target) const override;
    // A pad uses itself.
    bool UsesDrawingPad(const std::shared_ptr<const CZoDrawingPad>& pad, ZoHolderVisitSet& visited) const override;

    // Set for pads made as drawing pads, clear for flip animations. Kept as a
    // property, so that it survives saving and copying.
    bool IsDrawingPad() const { return GetBool(NPropId::kDrawingPadFlag); }
    void SetDrawingPad(bool isDrawingPad) { SetBool(NPropId::kDrawingPadFlag, isDrawingPad); }
};

// A folder of the library. It stores no properties of its own.
class CZoFolder : public zolib::inherit<CZoObj, IZoCreateCopy, IZoSelectableObject, IZoFolderOwner>
{
    QZ_ZO_CLASS(CZoFolder, 34516)
public:
    wxString GetKindName() const override { return UiStrings::kKindFolder; }
    wxString GetTitle(int) const override { return GetString(NPropId::kTitle); }
};

// Numbered default titles ("Page1", "Movie Clip3"): the prefix and one more
// than the highest number that follows the prefix in any of the titles.
wxString MakeNumberedTitle(const wxString& prefix, const std::vector<wxString>& titles);
