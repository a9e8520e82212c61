#pragma once
// The load of a component file: the movie clips and drawing pads it holds go
// to the library, its pages to a chosen page owner, as one undo step. A
// component whose content cannot go anywhere is refused by an EError out of
// DoIt, before anything changed; the view shows GetPartialLoadErrorText.
#include "commands/StructuralTemplates.h"

namespace NZoCommand
{
class CPartialLoad : public CCommandBase, public CMovieClipHolder, public CDrawingPadHolder
{
public:
    enum EError {
        kErrNoPageOwner = 0,  // pages, but no page owner to put them in
        kErrUnknownObject = 1, // an object that is no clip, pad or page
    };

    CPartialLoad(CZoFlashDocument* document, const std::shared_ptr<std::vector<CZoObjPtr>>& loaded,
                 const std::shared_ptr<IZoPageOwner>& pageOwner);

    bool DoIt() override;
    bool UndoIt() override;
    CZoObjPtr GetObjectToSelect(bool done) override;
    bool ChangesLibrary(bool) override { return true; }
    bool ChangesPages(bool) override { return true; }

private:
    void CheckContent() const;

    std::shared_ptr<std::vector<CZoObjPtr>> m_loaded;
    std::shared_ptr<IZoPageOwner> m_pageOwner;
};

// The message of a partial-load error code.
wxString GetPartialLoadErrorText(int code);
}  // namespace NZoCommand
