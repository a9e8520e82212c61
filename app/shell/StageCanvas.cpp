#include "app/shell/StageCanvas.h"

#include "model/core/ZoInterfaces.h"

#include <wx/cursor.h>
#include <wx/glcanvas.h>

namespace
{
const wxZO3DColor kStageGrey(0.5f, 0.5f, 0.5f, 1.0f);
const wxZO3DColor kPageWhite(1.0f, 1.0f, 1.0f, 1.0f);
// The sheet lies behind everything the stage will add in front of it.
constexpr float kPageDepth = 0.0f;
}  // namespace

CMainCanvas::CMainCanvas(wxWindow* parent)
    : wxZO3DGLScrolledWindowCanvas(parent, kWindowId, wxDefaultPosition, wxDefaultSize, 0, "canvas")
{
    SetBackgroundColour(kStageGrey);
}

void CMainCanvas::DrawFrame(int, int, bool, const std::shared_ptr<IZoPageOwner>& owner,
                            const std::shared_ptr<CZoPage>& page)
{
    if (m_page) {
        RemoveModel(m_page);
        m_page = nullptr;
    }
    const auto [extentX, extentY] = GetPageExtent(owner.get());
    SetDocumentRect(0, 0, extentX, extentY, false);
    // No sheet without a page: an owner whose pages were all deleted shows
    // the bare stage, not the last page that was there.
    if (owner && page) {
        const ZoPageSize size = owner->GetPageSize();
        const float w = float(size.first);
        const float h = float(size.second);
        m_page = CreateQuad(wxZO3DVector(0, 0, kPageDepth), wxZO3DVector(w, 0, kPageDepth),
                            wxZO3DVector(w, h, kPageDepth), wxZO3DVector(0, h, kPageDepth));
        SetModelColour(m_page, kPageWhite);
    }
    UpdateScene();
    Refresh(false);
}

std::pair<double, double> CMainCanvas::CentreOffsetToPage(float dx, float dy) const
{
    double x = 0;
    double y = 0;
    const_cast<CMainCanvas*>(this)->ScreenToWorld(dx, dy, x, y);
    return {x, y};
}

void CMainCanvas::SetStageCursor(const wxCursor& cursor)
{
    GetGLArea()->SetCursor(cursor);
}
