#include "app/ZoShellDocument.h"

wxIMPLEMENT_DYNAMIC_CLASS(CZoShellDocument, CZoFlashDocument);
wxIMPLEMENT_DYNAMIC_CLASS(CZoShellView, wxView);

namespace {

std::function<void()>& ViewListHook()
{
    static std::function<void()> hook;
    return hook;
}

} // namespace

void CZoShellDocument::SetViewListHook(std::function<void()> hook)
{
    ViewListHook() = std::move(hook);
}

void CZoShellDocument::OnChangedViewList()
{
    // The framework's own rule, which the headless document leaves out:
    // the last view leaving closes the document after the save question.
    // Nothing of this object may be used after it.
    const std::function<void()> hook = ViewListHook();
    wxDocument::OnChangedViewList();
    if (hook)
        hook();
}
