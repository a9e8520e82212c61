// The first page a window shows draws its pictures right at once, however the
// window came: the program's own application object opens a saved document
// of pictures (a four-colour picture at its natural size and at twice it, a
// tiled picture, a placed clip whose content reaches beyond its box, a text)
// from its command line, then through File > Open, Open Recent, Window > New
// Window and a photo album, each with real clicks on the menus; each time the
// stage's pixels at known page points must show the colours the pictures
// hold there, without any other page being shown first.
#include "app/PhotoAlbum.h"
#include "app/ZoDocManager.h"
#include "app/ZoFlashApp.h"
#include "app/shell/MainFrame.h"
#include "commands/ZoFlashDocument.h"
#include "foundation/base/CommandIds.h"
#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/items/ZoItemClasses.h"
#include "model/props/PropSchema.h"
#include "stage/MainCanvas.h"
#include "view/MainView.h"
#include "tests/input/InputTestSupport.h"
#include "tests/support/model_fixtures.h"
#include "tests/support/program_main.h"

#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/filefn.h>
#include <wx/filehistory.h>
#include <wx/uiaction.h>
#include <wx/wfstream.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using zowx::geom::CPointF;

namespace
{

std::string g_dir;    // the run's private folder
wxString g_document;  // the document the command line names

// How far a shown channel may be from the colour the page holds there.
constexpr int kTolerance = 28;

// ---- The document ----
const wxColour kRed(220, 30, 30), kGreen(30, 190, 40), kBlue(30, 40, 220), kYellow(230, 210, 20);
const wxColour kTeal(0, 150, 160), kMagenta(200, 0, 190), kWhite(255, 255, 255);
// The clip's box shade: grey 64 at alpha 16 over what lies beneath.
wxColour Shaded(const wxColour& under)
{
    const auto mix = [](int c) { return (c * (255 - 16) + 64 * 16 + 127) / 255; };
    return wxColour(mix(under.Red()), mix(under.Green()), mix(under.Blue()));
}

// 64 x 64: red, green / blue, yellow quarters.
wxImage FourColours()
{
    wxImage picture(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const wxColour& c = y < 32 ? (x < 32 ? kRed : kGreen) : (x < 32 ? kBlue : kYellow);
            picture.SetRGB(x, y, c.Red(), c.Green(), c.Blue());
        }
    return picture;
}

wxImage OneColour(int side, const wxColour& c)
{
    wxImage picture(side, side);
    picture.SetRGB(wxRect(0, 0, side, side), c.Red(), c.Green(), c.Blue());
    return picture;
}

template <class TItem>
std::shared_ptr<TItem> Placed(const std::shared_ptr<TItem>& item, double left, double top, double w, double h)
{
    item->SetSize(CPointF(w, h));
    item->SetCenter(CPointF(left + w / 2, top + h / 2));
    return item;
}

// The clip's box is 100 x 100; its bar of 160 x 40 reaches 30 beyond it on
// either side.
constexpr double kClipLeft = 60, kClipTop = 220;

std::shared_ptr<CZoDocRoot> PicturesDocument()
{
    auto root = CZoDocRoot::Create();
    root->SetPageSize(ZoPageSize(550, 400));
    auto page = CZoPage::Create();
    root->AppendPage(page);
    // A picture takes its own size first.
    const auto picture = [] {
        auto item = CZoImageItem::Create();
        item->SetImage(FourColours());
        return item;
    };
    page->AppendItem(Placed(picture(), 40, 40, 64, 64));
    page->AppendItem(Placed(picture(), 140, 40, 128, 128));
    auto tiles = Placed(CZoTileImageItem::Create(), 300, 40, 160, 64);
    tiles->SetImage(OneColour(16, kTeal));
    page->AppendItem(tiles);

    auto clip = CZoMovieClip::Create();
    clip->SetPageSize(ZoPageSize(100, 100));
    auto clipPage = CZoPage::Create();
    auto bar = Placed(CZoRectItem::Create(), -30, 30, 160, 40);
    bar->SetDouble(NPropId::kEdgeWidth, 0);
    bar->SetSingleColor(int(0xFF000000u | (kMagenta.Red() << 16) | (kMagenta.Green() << 8) | kMagenta.Blue()));
    clipPage->AppendItem(bar);
    clip->AppendPage(clipPage);
    root->AppendEntry(clip);
    auto placed = Placed(CZoMovieClipItem::Create(), kClipLeft, kClipTop, 100, 100);
    placed->SetMovieClip(clip);
    page->AppendItem(placed);

    auto text = CZoTextItem::Create();
    for (const char c : std::string("HHH")) {
        auto letter = model_fixtures::Letter(c);
        letter->SetInt(NPropId::kLetterSize, 36);
        text->AppendLetter(letter);
    }
    text->SetCenter(CPointF(400, 300));
    page->AppendItem(text);
    root->LinkChildrenToRoot();
    return root;
}

bool WriteDocument(const wxString& path)
{
    CZoFlashDocument doc;
    doc.SetDocRoot(PicturesDocument());
    wxFileOutputStream out(path);
    return out.IsOk() && doc.SaveToStream(out) && out.Close();
}

// A page point and the colour the page shows there.
struct SExpected
{
    const char* what;
    CPointF at;
    wxColour colour;
};

const std::vector<SExpected>& ExpectedColours()
{
    static const std::vector<SExpected> points = {
        {"natural red", {56, 56}, kRed},
        {"natural green", {88, 56}, kGreen},
        {"natural blue", {56, 88}, kBlue},
        {"natural yellow", {88, 88}, kYellow},
        {"doubled red", {172, 72}, kRed},
        {"doubled green", {236, 72}, kGreen},
        {"doubled blue", {172, 136}, kBlue},
        {"doubled yellow", {236, 136}, kYellow},
        {"tiles", {330, 60}, kTeal},
        {"tiles far end", {450, 95}, kTeal},
        {"clip inside its box", {kClipLeft + 50, kClipTop + 50}, Shaded(kMagenta)},
        {"clip box above its bar", {kClipLeft + 50, kClipTop + 12}, Shaded(kWhite)},
        {"clip bar left of its box", {kClipLeft - 15, kClipTop + 50}, kMagenta},
        {"clip bar right of its box", {kClipLeft + 115, kClipTop + 50}, kMagenta},
        {"page beside the bar", {kClipLeft - 15, kClipTop + 12}, kWhite},
    };
    return points;
}

// The application object of the run: it opens the command line's document,
// then runs the tests.
class CFirstPageApp : public qztest::CTestsAfterStart<CZoFlashApp>
{
protected:
    bool PrepareRun() override { return WriteDocument(g_document); }
};

class CAlbumOfTheDocument : public IPhotoAlbumWizard
{
public:
    std::optional<SPhotoAlbumChoice> Run(wxWindow*, const wxString&) override { return SPhotoAlbumChoice(); }
    std::shared_ptr<CZoDocRoot> CreateAlbum(const SPhotoAlbumChoice&) override { return PicturesDocument(); }
};

class FirstPageTest : public ::testing::Test
{
protected:
    CZoFlashApp& App() { return *static_cast<CZoFlashApp*>(wxTheApp); }
    CZoFlashApp::CZoDocManager& Manager() { return *App().GetDocManager(); }
    std::vector<CMainFrame*> Frames()
    {
        std::vector<CMainFrame*> frames;
        for (wxFrame* frame : Manager().GetFrames())
            if (auto* main = dynamic_cast<CMainFrame*>(frame))
                frames.push_back(main);
        return frames;
    }
    // The frame that opened after the ones before, once its stage is on
    // the screen and has drawn.
    CMainFrame* NewFrame(const std::vector<CMainFrame*>& before)
    {
        CMainFrame* found = nullptr;
        stage_test::PumpUntil(
            [&] {
                for (CMainFrame* frame : Frames())
                    if (std::find(before.begin(), before.end(), frame) == before.end() && frame->IsShownOnScreen() &&
                        frame->m_stageCanvas && frame->m_stageCanvas->GetGLArea()->IsShownOnScreen())
                        found = frame;
                return found != nullptr;
            },
            10);
        // The window settles: no page is shown but the first.
        stage_test::Pump(150);
        return found;
    }
    void ClickMenuItem(CMainFrame& frame, int id)
    {
        frame.Raise();
        stage_test::Pump(20);
        wxMenuItem* item = input_test::OpenMenusDownTo(*frame.GetMenuBar(), id);
        ASSERT_NE(item, nullptr) << "the menu of " << id << " opened";
        const auto at = input_test::ItemScreenRect(*item);
        ASSERT_TRUE(at.has_value());
        m_sim.MouseMove(at->GetPosition() + at->GetSize() / 2);
        stage_test::Pump(10);
        m_sim.MouseClick();
    }

    // The screen pixel that shows the page point on the frame's stage.
    static wxPoint ScreenOf(CMainCanvas& stage, const CPointF& p) { return stage_test::ScreenOfPagePoint(stage, p); }

    // Every expected colour where the frame's stage shows its point; the
    // screen is kept as shots/<name>.png when QZ_SHOT_DIR is set.
    void ExpectPicturesDrawn(CMainFrame* frame, const char* name)
    {
        ASSERT_NE(frame, nullptr) << "a window opened";
        CMainCanvas& stage = *frame->m_stageCanvas;
        auto* view = dynamic_cast<CMainView*>(frame->GetView());
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->GetCurrentPageIndex(), 0) << "the first page shows";
        const wxString file = wxString::FromUTF8(g_dir) + "/screen.png";
        ASSERT_EQ(wxExecute("import -window root " + file, wxEXEC_SYNC | wxEXEC_NODISABLE), 0);
        if (const char* dir = std::getenv("QZ_SHOT_DIR"))
            wxCopyFile(file, wxString::Format("%s/first_page_%s.png", dir, name));
        const wxImage screen(file, wxBITMAP_TYPE_PNG);
        ASSERT_TRUE(screen.IsOk());
        const wxRect area = stage.GetGLArea()->GetScreenRect();
        for (const SExpected& e : ExpectedColours()) {
            const wxPoint at = ScreenOf(stage, e.at);
            ASSERT_TRUE(area.Contains(at)) << e.what << " is on the stage";
            const int r = screen.GetRed(at.x, at.y), g = screen.GetGreen(at.x, at.y), b = screen.GetBlue(at.x, at.y);
            EXPECT_TRUE(std::abs(r - e.colour.Red()) <= kTolerance && std::abs(g - e.colour.Green()) <= kTolerance &&
                        std::abs(b - e.colour.Blue()) <= kTolerance)
                << name << ": " << e.what << " at page (" << e.at.x << ", " << e.at.y << ") shows " << r << " " << g
                << " " << b << ", the picture holds " << int(e.colour.Red()) << " " << int(e.colour.Green()) << " "
                << int(e.colour.Blue());
        }
        // The text's letters are drawn in their full black somewhere.
        const wxPoint centre = ScreenOf(stage, CPointF(400, 300));
        int darkest = 3 * 255;
        for (int y = centre.y - 30; y <= centre.y + 30; ++y)
            for (int x = centre.x - 60; x <= centre.x + 60; ++x)
                darkest = std::min(darkest, screen.GetRed(x, y) + screen.GetGreen(x, y) + screen.GetBlue(x, y));
        EXPECT_LT(darkest, 3 * 60) << name << ": the text shows black, not faded";
    }

    wxUIActionSimulator m_sim;
};

// The tests run in order on the one program: each way opens another window.

TEST_F(FirstPageTest, TheCommandLineDocumentOpensMaximisedWithItsPicturesDrawn)
{
    const std::vector<CMainFrame*> none;
    CMainFrame* frame = NewFrame(none);
    ASSERT_NE(frame, nullptr);
    // No window was left before: the first one fills the screen, as when it
    // is opened from the start-up menu.
    EXPECT_TRUE(stage_test::PumpUntil([&] { return frame->IsMaximized(); }, 5)) << "maximised";
    stage_test::Pump(100);
    const wxRect screen = wxDisplay(0u).GetClientArea();
    EXPECT_TRUE(screen.Contains(frame->GetScreenRect().GetBottomRight()))
        << "the window's foot " << frame->GetScreenRect().GetBottom() << " is on the screen of height "
        << screen.GetHeight();
    ExpectPicturesDrawn(frame, "command_line");
}

TEST_F(FirstPageTest, FileOpen)
{
    const wxString path = wxString::FromUTF8(g_dir) + "/work/opened.zof";
    ASSERT_TRUE(WriteDocument(path));
    Manager().SetFileChooser([path](wxWindow*, const wxString&, const wxString&, const wxString&) {
        return CZoFlashApp::CZoDocManager::SChosenFile{path, 0};
    });
    const auto before = Frames();
    ASSERT_FALSE(before.empty());
    ClickMenuItem(*before.back(), wxID_OPEN);
    ExpectPicturesDrawn(NewFrame(before), "file_open");
}

TEST_F(FirstPageTest, OpenRecent)
{
    const wxString path = wxString::FromUTF8(g_dir) + "/work/recent.zof";
    ASSERT_TRUE(WriteDocument(path));
    Manager().AddFileToHistory(path);
    const auto before = Frames();
    ASSERT_FALSE(before.empty());
    ClickMenuItem(*before.back(), wxID_FILE1);
    ExpectPicturesDrawn(NewFrame(before), "open_recent");
}

TEST_F(FirstPageTest, NewWindow)
{
    const auto before = Frames();
    ASSERT_FALSE(before.empty());
    ClickMenuItem(*before.back(), ID_NEW_WINDOW);
    ExpectPicturesDrawn(NewFrame(before), "new_window");
}

TEST_F(FirstPageTest, PhotoAlbum)
{
    // The wizard's pages are not what is tried here: its album becomes a new
    // document as the Photo Wizard command makes it.
    const auto before = Frames();
    ASSERT_FALSE(before.empty());
    CAlbumOfTheDocument wizard;
    ASSERT_TRUE(CreatePhotoAlbumDocument(&Manager(), before.back(), wizard));
    ExpectPicturesDrawn(NewFrame(before), "photo_album");
    // The run ends without questions about the changed album.
    for (wxDocument* doc : Manager().GetDocumentsVector())
        doc->Modify(false);
}

}  // namespace

int main(int argc, char** argv)
{
    return qztest::RunProgramTests(argc, argv, "first_page", "pictures.zof",
                                   [](const std::string& dir, const std::string& document) {
                                       g_dir = dir;
                                       g_document = wxString::FromUTF8(document);
                                       return new CFirstPageApp;
                                   });
}
