// Helpers of the stage's GUI tests: a document opened through the program's
// document manager in a real main frame, and event pumping.
#pragma once

#include "app/ZoDocManager.h"
#include "app/shell/MainFrame.h"
#include "view/MainView.h"
#include "foundation/base/CommandIds.h"
#include "model/items/ZoItemClasses.h"
#include "scene3d/Camera.h"
#include "stage/MainCanvas.h"

#include "tests/app/AppTestSupport.h"
#include "tests/app/DocumentFiles.h"
#include "tests/foundation/TempDir.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/glcanvas.h>
#include <wx/image.h>
#include <wx/utils.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>

namespace stage_test
{

inline void Pump(int rounds = 5)
{
    for (int i = 0; i < rounds; ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(2);
    }
}

// Pumps until the condition holds or the seconds run out; returns it.
inline bool PumpUntil(const std::function<bool()>& done, int seconds = 5)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done() && std::chrono::steady_clock::now() < end) {
        wxTheApp->Yield(true);
        wxMilliSleep(2);
    }
    return done();
}

inline void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                         const wxString& msg)
{
    ADD_FAILURE() << "wx assertion " << cond.utf8_string() << " (" << msg.utf8_string() << ") in " << func.utf8_string()
                  << " at " << file.utf8_string() << ":" << line;
}

// A pen path of three corners on the page: (100, 150), (200, 100), (300, 150).
inline std::shared_ptr<CZoPenItem> MakeThreeCornerPath()
{
    auto pen = CZoPenItem::Create();
    pen->SetCenter(zowx::geom::CPointF(200, 125));
    pen->SetSize(zowx::geom::CPointF(200, 50));
    const double xs[3] = {-100, 0, 100}, ys[3] = {25, -25, 25};
    for (int i = 0; i < 3; ++i)
        pen->AppendBezierPoint(0, 0, true, xs[i], ys[i], true, 0, 0, true, i == 0 ? 1 : (i == 2 ? 2 : 0));
    return pen;
}

// The screen pixel that shows the page point on the stage.
inline wxPoint ScreenOfPagePoint(CMainCanvas& stage, const zowx::geom::CPointF& p)
{
    const auto centre = stage.CentreOffsetToPage(0, 0);
    const auto camera = stage.GetCamera();
    const double zoom = stage.GetZoom();
    const int x = int(std::lround(camera->GetViewportWidth() / 2.0 + (p.x - centre.first) * zoom));
    const int y = int(std::lround(camera->GetViewportHeight() / 2.0 + (p.y - centre.second) * zoom));
    return stage.GetGLArea()->ClientToScreen(wxPoint(x, y));
}

// A saved new document opened in its main frame, shown.
class CMainFrameTest : public ::testing::Test
{
protected:
    using CManager = CZoFlashApp::CZoDocManager;

    void SetUp() override
    {
        m_previousAssert = wxSetAssertHandler(FailOnAssert);
        m_manager = new CManager;
        m_path = m_dir.Path() + "/a.zof";
        WriteDocumentFile(m_path);
        OpenDocument(m_path);
    }
    void OpenDocument(const wxString& path)
    {
        m_doc = m_manager->CreateDocument(path, wxDOC_SILENT);
        ASSERT_NE(m_doc, nullptr);
        m_view = dynamic_cast<CMainView*>(m_doc->GetFirstView());
        ASSERT_NE(m_view, nullptr);
        m_frame = dynamic_cast<CMainFrame*>(m_view->GetFrame());
        ASSERT_NE(m_frame, nullptr);
        m_frame->SetSize(0, 0, 1000, 760);
        m_frame->Show();
        m_frame->Layout();
        Pump(20);
    }
    void TearDown() override
    {
        if (wxWindow* captured = wxWindow::GetCapture())
            captured->ReleaseMouse();
        if (m_manager) {
            m_manager->Clear(true);
            delete m_manager;
        }
        wxTheApp->ProcessIdle();
        wxSetAssertHandler(m_previousAssert);
    }

    CPrivateConfig m_config;
    CScratchDir m_dir;
    wxString m_path;
    CManager* m_manager = nullptr;
    wxDocument* m_doc = nullptr;
    CMainView* m_view = nullptr;
    CMainFrame* m_frame = nullptr;
    wxAssertHandler_t m_previousAssert = nullptr;
};

// The document's frame made large with its stage enlarged, at 100 %; the
// document closes without asking.
class CEnlargedStageTest : public CMainFrameTest
{
protected:
    void SetUp() override
    {
        CMainFrameTest::SetUp();
        m_frame->SetSize(0, 0, 1270, 1000);
        Command(ID_ENLARGED_WINDOW);
        m_frame->Layout();
        m_frame->Raise();
        Pump(20);
        Command(ID_ZOOM_NO_SCALE);
        m_view->RefreshEditingView(false);
        Pump(20);
    }
    void TearDown() override
    {
        if (m_doc)
            m_doc->Modify(false);
        CMainFrameTest::TearDown();
    }
    CMainCanvas* Stage() { return m_frame->m_stageCanvas; }
    // The screen pixel that shows the page point.
    wxPoint ScreenOf(const zowx::geom::CPointF& p) { return ScreenOfPagePoint(*Stage(), p); }
    // The screen as it shows the freshly painted stage; also copied to
    // QZ_SHOT_DIR/<keepAs> when that is set.
    wxImage StageOnScreen(const wxString& keepAs)
    {
        wxGLCanvas* area = Stage()->GetGLArea();
        area->Refresh();
        area->Update();
        Pump(10);
        const wxString file = m_dir.Path() + "/stage.png";
        EXPECT_EQ(wxExecute("import -window root " + file, wxEXEC_SYNC | wxEXEC_NODISABLE), 0);
        if (const char* dir = std::getenv("QZ_SHOT_DIR"))
            wxCopyFile(file, wxString(dir) + "/" + keepAs);
        return wxImage(file, wxBITMAP_TYPE_PNG);
    }
    // The menu command as the frame's menu sends it.
    void Command(int id)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetEventObject(m_frame);
        m_frame->GetEventHandler()->ProcessEvent(command);
        Pump();
    }
};

}  // namespace stage_test
