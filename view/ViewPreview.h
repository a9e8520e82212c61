// What the view's previews need besides the view: which command is enabled
// for which edit target, the page list of a page preview, and the road to
// the preview window (replaceable, so that the published movie can be read
// before it is shown and removed).
#pragma once

#include "view/SelectionPath.h"

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <memory>
#include <optional>
#include <vector>

class wxWindow;

// The values the preview window takes for a published preview movie.
struct SViewPreview
{
    wxString moviePath;
    wxSize movieSize;
    float frameRate = 0;
    int backgroundColor = 0;
    bool loop = false;
};

class IViewPreviewer
{
public:
    virtual ~IViewPreviewer() = default;
    // Shows its own message when the player cannot run.
    virtual bool IsPlayerInstalled() = 0;
    virtual bool Show(wxWindow* parent, const SViewPreview& preview) = 0;
};

// The previewer in use: the preview window unless a test installed its own.
IViewPreviewer& GetViewPreviewer();
// Installs a previewer (not owned) and returns the previous one; nullptr
// puts the preview window back.
IViewPreviewer* SetViewPreviewer(IViewPreviewer* previewer);

// Whether the preview command is enabled while the kind of owner is edited.
bool IsPreviewEnabled(int commandId, int editTargetKind);

// The first index of every selected page path, ascending.
std::vector<int> GetSelectedPageList(const PageSelectionMap& pages);

// Flags of a preview build.
int GetPreviewFlags(bool wholeObject);
