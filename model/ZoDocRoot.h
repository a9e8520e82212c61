/*
 * Joins the pages inherited from CZoPageOwner with a library list reached by index.
 */
#pragma once
// The document root: the movie's pages, the library and the variables.
#include "model/ZoPageOwner.h"

class CZoDocRoot : public zolib::inherit<CZoPageOwner, IZoFolderOwner, IZoLibraryOwner, IZoVariableOwner,
                                         IZoSelectableObject>
{
    QZ_ZO_CLASS(CZoDocRoot, 50370)
public:
    typedef std::vector<CZoObjPtr> LibraryList;

    void GetEditableTags(TagIdSet& ids) const override;
    wxString GetKindName() const override { return "Document"; }
    wxString GetTitle(int) const override { return "Document"; }

    int GetEntryCount() const override { return static_cast<int>(m_library->size()); }
    CZoObjPtr GetEntry(int index) const override;
    void InsertEntry(int index, const CZoObjPtr& entry) override;
    const std::shared_ptr<LibraryList>& GetLibrary() const { return m_library; }

    bool IsLoadedFromArchive() const { return m_loadedFromArchive; }

private:
    // Created with the object, so the entry count needs no null check. GetLibrary hands out this
    // same list, and changes made through it skip the index and empty-entry checks of InsertEntry.
    std::shared_ptr<LibraryList> m_library = std::make_shared<LibraryList>();
    bool m_loadedFromArchive = false;
};
