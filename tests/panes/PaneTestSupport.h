// Helpers of the panes' GUI tests: a document of several pages and library
// entries in a real main frame, mouse events, pixels of what a pane paints.
#pragma once

#include "tests/stage/StageTestSupport.h"

#include "view/Painters.h"
#include "commands/ZoFlashDocument.h"
#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/document/ZoPageOwner.h"
#include "model/items/ZoItemClasses.h"
#include "panes/LibraryCanvas.h"
#include "panes/PageCanvas.h"

#include <wx/dcmemory.h>
#include <wx/mstream.h>
#include <wx/utils.h>

#include <string>

namespace panes_test
{

using stage_test::Pump;
using stage_test::PumpUntil;

inline const wxColour kPaneBackground(228, 236, 246);

// Sends a mouse event in client coordinates; returns whether it was skipped.
inline bool SendMouse(wxWindow* window, wxEventType type, int x, int y, bool ctrl = false, bool leftHeld = false)
{
    wxMouseEvent event(type);
    event.SetPosition(wxPoint(x, y));
    event.SetControlDown(ctrl);
    event.SetLeftDown(leftHeld || type == wxEVT_LEFT_DOWN);
    event.SetEventObject(window);
    event.SetId(window->GetId());
    return !window->GetEventHandler()->ProcessEvent(event) || event.GetSkipped();
}

// What the pane paints for its visible area, as an image.
inline wxImage PaintPane(CListCanvas* pane, CMainView& view)
{
    const wxSize size = pane->GetClientSize();
    wxBitmap bitmap(size.GetWidth(), size.GetHeight(), 24);
    {
        wxMemoryDC dc(bitmap);
        pane->DoPrepareDC(dc);
        pane->CreatePainter(view)->Paint(dc, pane);
        if (auto* pages = dynamic_cast<CPageCanvas*>(pane))
            if (const std::optional<int> marker = pages->GetMarkerIndex())
                CPagePainter(view).DrawInsertMarker(dc, pane, *marker);
    }
    return bitmap.ConvertToImage();
}

inline wxColour PixelAt(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

inline bool SameColour(const wxColour& a, const wxColour& b, int tolerance = 2)
{
    return std::abs(a.Red() - b.Red()) <= tolerance && std::abs(a.Green() - b.Green()) <= tolerance &&
           std::abs(a.Blue() - b.Blue()) <= tolerance;
}

// An opaque pixel of the picture that differs from the pane's background.
inline bool FindOpaquePixel(const wxImage& picture, wxPoint& where)
{
    for (int x = 0; x < picture.GetWidth(); ++x)
        for (int y = 0; y < picture.GetHeight(); ++y) {
            const bool opaque = !picture.HasAlpha() || picture.GetAlpha(x, y) == 255;
            if (opaque && !SameColour(PixelAt(picture, x, y), kPaneBackground, 8)) {
                where = wxPoint(x, y);
                return true;
            }
        }
    return false;
}

// The picture was drawn with its top-left corner at origin: one of its
// opaque pixels is there, and the pixel left of it is the background.
inline ::testing::AssertionResult DrawnAt(const wxImage& painted, const wxImage& picture, const wxPoint& origin)
{
    wxPoint p;
    if (!FindOpaquePixel(picture, p))
        return ::testing::AssertionFailure() << "the picture has no opaque pixel";
    const wxColour want = PixelAt(picture, p.x, p.y);
    const wxColour got = PixelAt(painted, origin.x + p.x, origin.y + p.y);
    if (!SameColour(want, got))
        return ::testing::AssertionFailure()
               << "at " << origin.x + p.x << "," << origin.y + p.y << " " << got.GetAsString().utf8_string()
               << " instead of " << want.GetAsString().utf8_string();
    const wxColour left = PixelAt(painted, origin.x - 1, origin.y + picture.GetHeight() / 2);
    if (!SameColour(left, kPaneBackground))
        return ::testing::AssertionFailure() << "left of " << origin.x << " is " << left.GetAsString().utf8_string();
    return ::testing::AssertionSuccess();
}

// The document as saved bytes.
inline std::string SavedBytes(CZoFlashDocument& document)
{
    wxMemoryOutputStream out;
    document.SaveToStream(out);
    std::string bytes(out.GetSize(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// Saves a screenshot of the screen when QZ_SCREENSHOT_DIR names a folder.
inline void SaveScreenshot(const wxString& name)
{
    wxString dir;
    if (!wxGetEnv("QZ_SCREENSHOT_DIR", &dir) || dir.empty())
        return;
    Pump(20);
    // Not disabling the windows: that would take the keyboard focus away.
    wxExecute("import -window root " + dir + "/" + name + ".png", wxEXEC_SYNC | wxEXEC_NODISABLE);
}

// A main frame whose document has three pages and a library of a movie
// clip, a drawing pad, a flip animation, a folder and another movie clip.
class CListPanesTest : public stage_test::CMainFrameTest
{
protected:
    void SetUp() override
    {
        stage_test::CMainFrameTest::SetUp();
        m_document = m_view->GetZoDocument();
        const auto root = m_view->GetDocRoot();
        while (root->GetPageCount() < 3)
            root->AppendPage(CZoPage::Create());
        for (int i = 0; i < root->GetPageCount(); ++i) {
            root->GetPage(i)->SetString(NPropId::kTitle, wxString::Format("Page%d", i + 1));
            root->GetPage(i)->AppendItem(CZoRectItem::Create());
        }
        AddEntry(CZoMovieClip::Create(), "Clip A");
        auto pad = CZoDrawingPad::Create();
        pad->SetDrawingPad(true);
        AddEntry(pad, "Pad");
        auto flip = CZoDrawingPad::Create();
        flip->SetDrawingPad(false);
        AddEntry(flip, "Flip");
        auto folder = CZoFolder::Create();
        folder->SetString(NPropId::kTitle, "Folder");
        root->AppendEntry(folder);
        AddEntry(CZoMovieClip::Create(), "Clip B");
        m_view->GetSelectionModel().SelectFirstPage();
        m_document->UpdateAllViews();
        m_library = dynamic_cast<CLibraryCanvas*>(m_frame->GetPane(NViewPane::kLibrary));
        m_pages = dynamic_cast<CPageCanvas*>(m_frame->GetPane(NViewPane::kPageList));
        ASSERT_NE(m_library, nullptr);
        ASSERT_NE(m_pages, nullptr);
        m_library->UpdateVirtualSize();
        m_pages->UpdateVirtualSize();
        Pump(20);
    }

    void TearDown() override
    {
        // Closing asks to save a modified document; the tests save nothing.
        for (wxDocument* document : m_manager->GetDocumentsVector())
            document->Modify(false);
        stage_test::CMainFrameTest::TearDown();
    }

    void AddEntry(const std::shared_ptr<CZoPageOwner>& entry, const wxString& title)
    {
        entry->SetString(NPropId::kTitle, title);
        auto page = CZoPage::Create();
        page->AppendItem(CZoRectItem::Create());
        entry->AppendPage(page);
        m_view->GetDocRoot()->AppendEntry(entry);
    }

    // The client point of the middle of a cell.
    static wxPoint Middle(const wxRect& cell) { return wxPoint(cell.x + cell.width / 2, cell.y + cell.height / 2); }

    CZoFlashDocument* m_document = nullptr;
    CLibraryCanvas* m_library = nullptr;
    CPageCanvas* m_pages = nullptr;
};

}  // namespace panes_test
