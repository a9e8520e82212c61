#include "app/ZoShellDocument.h"

wxIMPLEMENT_DYNAMIC_CLASS(CZoShellDocument, wxDocument);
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
    // The framework deletes a document whose last view left: nothing of
    // this object may be used after it.
    const std::function<void()> hook = ViewListHook();
    wxDocument::OnChangedViewList();
    if (hook)
        hook();
}
