#pragma once
// The document root: the movie's pages, the library and the variables.
#include "model/document/ZoPageOwner.h"
#include "foundation/base/UiStrings.h"

class CZoDocRoot : public zolib::inherit<CZoPageOwner, IZoFolderOwner, IZoLibraryOwner, IZoVariableOwner,
                                         IZoSelectableObject>
{
    QZ_ZO_CLASS(CZoDocRoot, 50370)
public:
    typedef std::vector<CZoObjPtr> LibraryList;

    void GetEditableTags(TagIdSet& ids) const override;
    wxString GetKindName() const override { return UiStrings::kKindDocument; }
    wxString GetTitle(int) const override { return UiStrings::kDocumentName; }

    int GetEntryCount() const override { return static_cast<int>(m_library->size()); }
    CZoObjPtr GetEntry(int index) const override;
    void InsertEntry(int index, const CZoObjPtr& entry) override;
    void RemoveEntry(int index) override;
    const std::shared_ptr<LibraryList>& GetLibrary() const { return m_library; }
    // Removes the first entry that is this very object; false when there is none.
    bool RemoveFromLibrary(const CZoObjPtr& entry);
    // Removes the entries at the indices, the highest first.
    void RemoveLibraryObjects(const std::set<int>& indices);

    // A new document: one page, "Page1", 100 frames long, with the first page id.
    void InitAsNew() override;
    void Serialize(CZoArchive& archive) override;
    // Gives the page the next page id and advances the counter.
    void NewPageId(const CZoObjPtr& page);
    // Raises the page-id counter above every page id of the document.
    void FixUpAfterLoad();
    // Hands the root to every page of the document and of the library.
    void LinkChildrenToRoot();

    // Default names of new library objects.
    wxString MakeUniqueName() const;
    wxString MakeUniqueDrawingPadName() const;
    wxString MakeUniqueFlipAnimationName() const;

    // The frame rate is one setting kept as a double; older files store it
    // as an int, which reads through the double once that is set.
    void SetInt(const NPropId::TTag<int>& tag, int value) override;
    void SetDouble(const NPropId::TTag<double>& tag, double value) override;
    int GetInt(const NPropId::TTag<int>& tag) const override;
    double GetDouble(const NPropId::TTag<double>& tag) const override;
    int GetTagAccess(int id) const override;

    // Searches the root's pages, then every library clip and pad.
    bool UsesMovieClip(const std::shared_ptr<const CZoMovieClip>& clip, ZoHolderVisitSet& visited) const override;
    void CollectMovieClips(ZoMovieClipSet& out, ZoHolderVisitSet& visited) const override;
    bool UsesDrawingPad(const std::shared_ptr<const CZoDrawingPad>& pad, ZoHolderVisitSet& visited) const override;
    void CollectDrawingPads(ZoDrawingPadSet& out, ZoHolderVisitSet& visited) const override;

    bool IsLoadedFromArchive() const { return m_loadedFromArchive; }

private:
    // The page owners of the library, in order: clips, else pads.
    template <class TFunction>
    void ForEachLibraryPageOwner(TFunction&& function) const;

    std::shared_ptr<LibraryList> m_library = std::make_shared<LibraryList>();
    bool m_loadedFromArchive = false;
};
