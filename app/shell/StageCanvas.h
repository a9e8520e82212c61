#pragma once
// The stage canvas of a main frame in its plainest form: the OpenGL scene
// view that shows the page being edited as a white sheet on grey. The
// drawing tools, handles and the page's items come with the stage's own
// implementation; until then path and snapshot work does nothing.
#include "app/view/ViewFrame.h"
#include "scene3d/GLWindowCanvas.h"

class wxZO3DModel;

class CMainCanvas : public wxZO3DGLScrolledWindowCanvas, public IViewStage
{
public:
    static constexpr int kWindowId = 10003;

    explicit CMainCanvas(wxWindow* parent);

    void DrawFrame(int firstFrame, int frameLimit, bool pageChanged, const std::shared_ptr<IZoPageOwner>& owner,
                   const std::shared_ptr<CZoPage>& page) override;
    void FinishOpenPath() override {}
    void RebuildPathOverlay() override {}
    void SubmitPresceneSnapshot(const std::shared_ptr<IZoPageOwner>& owner) override { (void)owner; }
    std::pair<double, double> CentreOffsetToPage(float dx, float dy) const override;
    void SetStageCursor(const wxCursor& cursor) override;

    // The sheet of the last drawn frame; null before the first.
    wxZO3DModel* GetPageModel() const { return m_page; }

private:
    wxZO3DModel* m_page = nullptr;
};
