#pragma once
// Commands that add one new object: an item to an item owner, a page to a
// page owner, a movie clip, drawing pad or flip animation to the library.
// Everything is prepared when the command is built (defaults, title, size,
// first page, page id); do and undo only link and unlink the object.
#include "commands/StructuralTemplates.h"

namespace NZoCommand
{
class CNewItem : public CCommandBase, public TNewSomething<CZoItemOwner, CZoItem>
{
public:
    CNewItem(int commandId, CZoFlashDocument* document, const std::shared_ptr<CZoItemOwner>& owner,
             const std::shared_ptr<CZoItem>& item);

    bool DoIt() override;
    bool UndoIt() override;
    CZoObjPtr GetObjectToSelect(bool done) override { return GetNewOrOwner(done); }
    bool ChangesItems(bool) override { return true; }
    bool GetSelectFlag(bool done) override { return done; }
};

class CNewPage : public CCommandBase, public TNewSomething<IZoPageOwner, CZoPage>
{
public:
    CNewPage(CZoFlashDocument* document, const std::shared_ptr<IZoPageOwner>& owner);

    bool DoIt() override;
    bool UndoIt() override;
    CZoObjPtr GetObjectToSelect(bool done) override { return GetNewOrOwner(done); }
    bool ChangesPages(bool) override { return true; }
    bool GetSelectFlag(bool done) override { return done; }
};

// The library objects' common steps.
template <class TObject>
class TNewLibraryObject : public CCommandBase, public TNewSomething<CZoDocRoot, TObject>
{
public:
    TNewLibraryObject(int commandId, CZoFlashDocument* document, const std::shared_ptr<TObject>& object);

    bool DoIt() override;
    bool UndoIt() override;
    CZoObjPtr GetObjectToSelect(bool done) override { return this->GetNewOrOwner(done); }
    bool ChangesLibrary(bool) override { return true; }
    bool GetSelectFlag(bool done) override { return done; }

protected:
    // Size, title and a first page (with its id and title and, for pads,
    // its kind).
    void Prepare(const wxString& name, const ZoPageSize& size, bool exposure, int pageKind);
};

class CNewMovieClip : public TNewLibraryObject<CZoMovieClip>
{
public:
    CNewMovieClip(CZoFlashDocument* document, const wxString& name, const ZoPageSize& size);
};

class CNewDrawingPad : public TNewLibraryObject<CZoDrawingPad>
{
public:
    // A drawing pad (8271).
    CNewDrawingPad(CZoFlashDocument* document, const wxString& name, const ZoPageSize& size);
    // A flip animation (8273).
    CNewDrawingPad(CZoFlashDocument* document, const wxString& name, const ZoPageSize& size, int framesPerExposure,
                   int previousExposures);

private:
    void PreparePad(bool drawingPad, const wxString& name, const ZoPageSize& size, int framesPerExposure,
                    int previousExposures);
};
}  // namespace NZoCommand
