// The previews under a display: the preview window plays a published movie
// inside the player shell, the view publishes what each preview command
// names, the install page and its link, the HTML source dialog, and the
// publish command of a document's real window.
#include "app/InstallPlayerDialog.h"
#include "view/document/Opener.h"
#include "app/ZoDocManager.h"
#include "view/document/ZoShellDocument.h"
#include "view/preview/HtmlTags.h"
#include "view/preview/IECtrl.h"
#include "view/preview/SwfCtrl.h"
#include "view/preview/SwfViewer.h"
#include "view/MainView.h"
#include "view/ViewPreview.h"
#include "engine/PageImage.h"

#include "AppTestSupport.h"
#include "DocumentFiles.h"
#include "ShellTestDialogs.h"
#include "foundation/base/CommandIds.h"
#include "foundation/base/Environment.h"
#include "foundation/base/UiStrings.h"
#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/document/ZoPageOwner.h"
#include "model/items/ZoItemClasses.h"
#include "platform/ascompiler/ascompiler.h"
#include "platform/swfkit/swfkit.h"
#include "tests/engine/EffectTestSupport.h"
#include "tests/foundation/GuiTestSupport.h"
#include "tests/swfexport/publish_util.h"
#include "tests/support/player_state.h"
#include "tests/support/require_tool.h"
#include "tests/support/same_pixels.h"
#include "tests/view/view_fakes.h"

#include <wx/clipbrd.h>
#include <wx/config.h>
#include <wx/dir.h>
#include <wx/fileconf.h>
#include <wx/display.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/radiobox.h>
#include <wx/richmsgdlg.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/webview.h>

#include <chrono>
#include <fstream>
#include <iterator>

namespace
{

using CManager = CZoFlashApp::CZoDocManager;

// Returns the file's bytes unchanged. A path that can't be opened yields an empty vector rather
// than an error, because the iterators meet the end at once; callers that need content check the
// size themselves.
std::vector<uint8_t> ReadAll(const wxString& path)
{
    std::ifstream file(path.utf8_string(), std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The whole screen as it shows now, written to path; kept under keptName
// in QZ_SHOT_DIR when that is set, for a person to look at.
wxImage ScreenShot(const wxString& path, const wxString& keptName)
{
    // The synchronous run waits until the tool has written the picture, so the copy and the load
    // below find a finished file. The GUI keeps handling events during that wait, so a player's
    // state can change while a picture is being taken.
    wxExecute("import -window root " + path, wxEXEC_SYNC);
    if (const char* keep = std::getenv("QZ_SHOT_DIR"))
        wxCopyFile(path, wxString(keep) + "/" + keptName);
    // If the tool or the load fails, the image stays invalid and no error is returned; callers
    // test IsOk() before they read pixels.
    wxImage shot;
    shot.LoadFile(path, wxBITMAP_TYPE_PNG);
    return shot;
}

// Everything in the run's private folder.
size_t RunFolderEntries()
{
    // The tests compare this count before, during and after a preview, so whatever the folder
    // already holds cancels out. A folder name that is still empty counts as zero entries.
    wxArrayString files;
    const wxString folder = zowx::GetRunTempFolder();
    if (!folder.empty())
        wxDir::GetAllFiles(folder, &files, wxString(), wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    return files.size();
}

// Handles GUI events until done() is true or the time is up. done() is asked before each round, so
// a condition that already holds returns at once, and the default one waits the full time. The
// caller isn't told which of the two ended the wait and has to look at its own state.
void RunGuiFor(
    int milliseconds, const std::function<bool()>& done = [] { return false; })
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!done() && std::chrono::steady_clock::now() < end) {
        // With true, a call made while another yield is running returns quietly instead of raising
        // an assertion. The sleep after it keeps the loop from taking a whole processor core.
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
}

// The preview's player once it has told its first state (shown, or why
// not, in reason); null when the dialog has no player.
CSwfCtrl* PlayerOnceStarted(wxDialog& dialog, int& state, wxString* reason = nullptr)
{
    // The player is found by its window name and then checked by type, so a dialog without one
    // gives null and the runner can cancel.
    auto* player = dynamic_cast<CSwfCtrl*>(dialog.FindWindow("control"));
    if (!player)
        return nullptr;
    // The handler stays bound after this function returns, so later changes go on updating state.
    // RunWhileShown depends on that to notice when the movie stops showing.
    player->Bind(NPlayer::EVT_PLAYER_STATE, [&state, reason](wxCommandEvent& e) {
        state = qztest::PlayerStateOf(e);
        if (reason)
            *reason = e.GetString();
    });
    // A negative state means that nothing has been told yet, so callers start it at -1. After a
    // minute without an event the player is still returned and state is still negative, which the
    // callers' checks on state then catch.
    RunGuiFor(60000, [&] { return state >= 0; });
    return player;
}

// Runs the GUI for milliseconds while the movie shows. When the player
// crashes meanwhile and is started afresh, the time counts again from the
// fresh player's first frame.
void RunWhileShown(const int& state, int milliseconds)
{
    // Makes at most four tries. With 4000 ms asked for and the state changing after 3000, the
    // inner wait ends early and the next round waits for a new state and then a full 4000 ms. A
    // state other than shown ends the function at once, and so does a full period in which the
    // movie stayed shown.
    for (int start = 0; start < 4; ++start) {
        RunGuiFor(60000, [&] { return state >= 0; });
        if (state != NPlayer::kMovieShown)
            return;
        RunGuiFor(milliseconds, [&] { return state != NPlayer::kMovieShown; });
        if (state == NPlayer::kMovieShown)
            return;
    }
}

// A configuration in a scratch file for the test, whatever the process's
// default configuration would be.
class CScratchConfig
{
public:
    CScratchConfig()
    {
        // Set() hands back the configuration that was in place, which is deleted here and not kept
        // for later. Code that asks wxConfigBase::Get() from now on reads and writes the scratch
        // file.
        delete wxConfigBase::Set(
            new wxFileConfig(wxString(), wxString(), m_dir.Path() + "/config", wxString(), wxCONFIG_USE_LOCAL_FILE));
    }
    // Deleting the file configuration writes out what is pending. This body runs before m_dir is
    // destroyed, so the folder still exists for that write.
    ~CScratchConfig() { delete wxConfigBase::Set(nullptr); }

private:
    CScratchDir m_dir;
};

// Puts itself in place as the opener for as long as it lives and only notes what it is asked to
// open, so no browser or other program starts. Returning true tells the caller that the opening
// worked. The destructor restores the previous opener, so nested recorders must end in reverse
// order of creation.
class CRecordingOpener : public IOpener
{
public:
    CRecordingOpener() : m_previous(SetOpener(this)) {}
    ~CRecordingOpener() override { SetOpener(m_previous); }
    bool OpenUrl(const wxString& url) override
    {
        urls.push_back(url);
        return true;
    }
    bool OpenFile(const wxString& path) override
    {
        files.push_back(path);
        return true;
    }
    std::vector<wxString> urls;
    std::vector<wxString> files;

private:
    IOpener* m_previous;
};

// A previewer that keeps a copy of each published movie and what the
// window would be told.
class CRecordingPreviewer : public IViewPreviewer
{
public:
    // Installs itself in the constructor and restores the former previewer in the destructor, so
    // it must be created before the command is posted and live until that command returns.
    explicit CRecordingPreviewer(const wxString& folder) : m_folder(folder), m_previous(SetViewPreviewer(this)) {}
    ~CRecordingPreviewer() override { SetViewPreviewer(m_previous); }
    // Answers yes whatever the machine has, so tests with this previewer need no player.
    bool IsPlayerInstalled() override { return true; }
    bool Show(wxWindow*, const SViewPreview& preview) override
    {
        shown.push_back(preview);
        // The movie has to be read here, inside the call: once the preview command has returned,
        // the temporary file is gone.
        movies.push_back(swfread::readMovie(ReadAll(preview.moviePath)));
        return true;
    }
    std::vector<SViewPreview> shown;
    std::vector<swfread::Movie> movies;

private:
    wxString m_folder;
    IViewPreviewer* m_previous;
};

// A view on a document of its own with a recording frame.
struct SPreviewView
{
    SPreviewView()
    {
        view.SetDocument(&document);
        view.SetViewFrame(&frame);
        view.OnCreate(&document, 0);
    }
    std::shared_ptr<CZoDocRoot> Root() { return document.GetDocRoot(); }
    // ProcessEvent runs the handler before it returns, so a test can check the results on the next
    // line. The event goes straight to the view, past any menu and its disabled items.
    void Post(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        view.ProcessEvent(event);
    }
    // A fresh update event reports disabled until a handler enables it, so true means that the
    // view itself enabled the command.
    bool Enabled(int id)
    {
        wxUpdateUIEvent update(id);
        view.ProcessEvent(update);
        return update.GetEnabled();
    }

    // The order of these members matters. The frame takes the log, and the view is given the
    // document and the frame, so the view comes last: it is built after them and destroyed before
    // them.
    wxDocManager manager;
    CZoFlashDocument document;
    view_test::Log log;
    view_test::CFakeFrame frame{log};
    CMainView view;
};

// The fill colours of the movie's shapes in definition order (red in the
// low byte, as the document stores them).
std::vector<int> ShapeColours(const swfread::Movie& movie)
{
    std::vector<int> colours;
    for (const swfread::Tag& tag : movie.tags) {
        // 32 is the tag code of DefineShape3. Shapes defined by other tags are passed over, so the
        // list covers just this kind.
        if (tag.code != 32)
            continue;
        const swfread::DefineShape shape = swfread::readDefineShape3(tag);
        // A shape adds one entry for each of its fills. Pure red (r = 255) becomes 0x0000FF and
        // pure blue (b = 255) becomes 0xFF0000, the same form as the colours given to AddRect, so
        // the two can be compared directly.
        for (const swfread::Fill& fill : shape.fills)
            colours.push_back(fill.color.r | fill.color.g << 8 | fill.color.b << 16);
    }
    return colours;
}

// ---- The view's previews ------------------------------------------------------------

class ViewPreviewTest : public qztest::CFrameTest
{
protected:
    CScratchDir m_dir;
};

TEST_F(ViewPreviewTest, PagePreviewPublishesTheSelectedPagesInOrder)
{
    SPreviewView t;
    auto root = t.Root();
    root->SetDouble(NPropId::kFrameRate, 15);
    while (root->GetPageCount() > 0)
        root->RemovePage(0);
    // Page k lasts k + 1 frames and holds a rectangle of its own colour.
    const int colours[] = {0x000011, 0x000022, 0x0000FF, 0x000044, 0x000055, 0x00FF00};
    // Six pages with six different colours let the colours in the movie tell which pages were
    // published and in what order. Page 2 gets 3 frames and page 5 gets 6.
    for (int k = 0; k < 6; ++k)
        publishtest::AddRect(publishtest::AddPage(root, k + 1), {100, 100}, colours[k], k + 1);
    // Page 5 is selected before page 2, so the order expected below can come only from the pages'
    // order in the document, not from the order of selecting. In each path the first number picks
    // the owner, 0 for the document root, and the second the page.
    t.view.SetSelection({{0}, {5}});
    t.view.AddToSelection({{0}, {2}});
    t.view.GetSelectionModel().SetLevel(1);
    ASSERT_TRUE(t.Enabled(ID_PREVIEW_PAGE));
    CRecordingPreviewer previewer(m_dir.Path());
    t.Post(ID_PREVIEW_PAGE);
    // Must be fatal: the lines below index the first movie, which would not exist had the command
    // published nothing.
    ASSERT_EQ(previewer.movies.size(), 1u);
    const swfread::Movie& movie = previewer.movies[0];
    // Exactly pages 2 and 5 in page order (a loading page would add a
    // label and a picture).
    EXPECT_EQ(ShapeColours(movie), (std::vector<int>{0x0000FF, 0x00FF00}));
    const publishtest::SMovieCheck check = publishtest::CheckMovie(movie);
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(check.faults.empty()) << check.faults.front();
    EXPECT_EQ(check.labels.size(), 2u);
    // Pages 2 and 5 last 3 and 6 frames, so the movie needs at least 9.
    EXPECT_GE(movie.frameCount, 3 + 6);
    EXPECT_EQ(previewer.shown[0].movieSize,
              wxSize(root->GetInt(NPropId::kPageWidth), root->GetInt(NPropId::kPageHeight)));
    EXPECT_FLOAT_EQ(previewer.shown[0].frameRate, 15);
    EXPECT_FALSE(wxFileName::FileExists(previewer.shown[0].moviePath)) << "the temporary movie is gone";

    // The whole movie: every page, in order.
    t.Post(ID_PREVIEW_ALL);
    ASSERT_EQ(previewer.movies.size(), 2u);
    // The selection still names two pages, yet all six colours are expected: this command doesn't
    // depend on which pages are selected.
    EXPECT_EQ(ShapeColours(previewer.movies[1]), std::vector<int>(std::begin(colours), std::end(colours)));
}

TEST_F(ViewPreviewTest, ClipPreviewUsesTheClipsSizeAndTheRootsRateAndBackground)
{
    SPreviewView t;
    auto root = t.Root();
    // The root and the clip are given different kinds of values so that each one can be traced in
    // the result: the rate of 20 and the background come from the root, the size of 300 x 200 and
    // the loop setting from the clip.
    root->SetDouble(NPropId::kFrameRate, 20);
    root->SetInt(NPropId::kBackgroundColor, 0x336699);
    auto clip = CZoMovieClip::Create();
    clip->SetInt(NPropId::kPageWidth, 300);
    clip->SetInt(NPropId::kPageHeight, 200);
    clip->SetBool(NPropId::kLoop, false);
    auto page = CZoPage::Create();
    // With the automatic count off, the page keeps the 4 frames set next, which is the frame count
    // expected of the movie below.
    page->SetBool(NPropId::kPageAutoFrameCount, false);
    page->SetInt(NPropId::kFrameCount, 4);
    clip->AppendPage(page);
    root->NewPageId(page);
    publishtest::AddRect(page, {50, 50}, 0x0000FF, 4);
    root->GetLibrary()->push_back(clip);
    clip->SetDocRoot(root);

    // The first number is now 1, which leads to the clip in the library instead of the document
    // root. The next line makes sure of that, since the rest of the test would otherwise check the
    // wrong owner.
    t.view.SetSelection({{1}, {0}});
    ASSERT_EQ(t.view.GetEditTargetKind(), NEditTargetKind::kMovieClip);
    EXPECT_TRUE(t.Enabled(ID_PREVIEW_MOVIE_CLIP));
    EXPECT_FALSE(t.Enabled(ID_PREVIEW_DRAWING_PAD));
    CRecordingPreviewer previewer(m_dir.Path());
    t.Post(ID_PREVIEW_MOVIE_CLIP);
    ASSERT_EQ(previewer.shown.size(), 1u);
    EXPECT_EQ(previewer.shown[0].movieSize, wxSize(300, 200));
    EXPECT_FLOAT_EQ(previewer.shown[0].frameRate, 20);
    EXPECT_EQ(previewer.shown[0].backgroundColor, 0x336699);
    EXPECT_FALSE(previewer.shown[0].loop);
    EXPECT_EQ(previewer.movies[0].frameCount, 4);
    EXPECT_EQ(ShapeColours(previewer.movies[0]), std::vector<int>{0x0000FF});

    // The library commands do nothing on the document root.
    t.view.SetSelection({{0}, {0}});
    t.Post(ID_PREVIEW_MOVIE_CLIP);
    t.Post(ID_PREVIEW_DRAWING_PAD);
    // The count staying at 1 shows that neither command reached the previewer. Post() doesn't go
    // through a menu, so this tests the handlers themselves and not just the disabled state.
    EXPECT_EQ(previewer.shown.size(), 1u);
}

// ---- The preview window -------------------------------------------------------------

class PreviewWindowTest : public qztest::CFrameTest
{
protected:
    // The runners capture the test's local variables by reference, and those are gone once the
    // test body ends. Clearing the runner here keeps a later preview from calling into them.
    void TearDown() override
    {
        CSwfViewer::SetModalRunner(nullptr);
        CFrameTest::TearDown();
    }
};

TEST_F(PreviewWindowTest, PlaysThePublishedMovieAboveTheBar)
{
    QZ_REQUIRE_TOOL("import");
    const wxRect area = wxDisplay(0u).GetClientArea();
    // The 47 is the height of the bar below the movie: the client area expected later is 527 high,
    // which is 480 + 47. On a smaller screen the preview would be reduced and the fixed pixel
    // positions below would no longer fit.
    if (area.width <= 640 || area.height <= 480 + 26 + 47)
        GTEST_SKIP() << "the screen is too small for a 640 x 480 preview at 100 %";
    SPreviewView t;
    auto root = t.Root();
    root->SetInt(NPropId::kPageWidth, 640);
    root->SetInt(NPropId::kPageHeight, 480);
    root->SetInt(NPropId::kBackgroundColor, 0xFFFFFF);
    while (root->GetPageCount() > 0)
        root->RemovePage(0);
    // A rectangle of 40 x 30 at (320, 240).
    publishtest::AddRect(publishtest::AddPage(root, 12), {320, 240}, 0x0000FF, 12);
    t.view.SetSelection({{0}, {0}});

    const size_t before = RunFolderEntries();
    wxString title;
    wxSize client;
    int state = -1;
    wxString reason;
    size_t during = 0;
    wxImage shot;
    wxPoint origin;
    CScratchDir dir;
    // The runner takes the place of the modal loop. It has to show the dialog, handle events,
    // gather what the test needs and hide the dialog again, because the checks after Post() run
    // when the preview has already ended.
    CSwfViewer::SetModalRunner([&](wxDialog& dialog) {
        title = dialog.GetTitle();
        // Counted inside the runner, while the preview's files still exist; after the command the
        // count is back at its former value.
        during = RunFolderEntries();
        dialog.Show();
        client = dialog.GetClientSize();
        if (!PlayerOnceStarted(dialog, state, &reason))
            return wxID_CANCEL;
        // The shell reads its line, then loads the movie beside its folder.
        RunWhileShown(state, 4000);
        // The picture covers the whole screen, so positions in the window need this offset. The
        // pixel lookup below adds it to each coordinate.
        origin = dialog.ClientToScreen(wxPoint(0, 0));
        shot = ScreenShot(dir.Path() + "/preview.png", "preview.png");
        dialog.Hide();
        return wxID_OK;
    });
    t.Post(ID_PREVIEW_ALL);
    EXPECT_EQ(title, "Preview window");
    // 640 x 480 for the movie at 100 % plus 47 for the bar, which makes 527.
    EXPECT_EQ(client, wxSize(640, 527));
    EXPECT_EQ(state, NPlayer::kMovieShown) << reason;
    EXPECT_EQ(during, before + 1 + 28 + 1) << "the movie, the folder with the shell, the line and 26 images";
    EXPECT_EQ(RunFolderEntries(), before) << "everything written is gone";
    ASSERT_TRUE(shot.IsOk());
    auto pixel = [&](int x, int y) {
        return wxColour(shot.GetRed(origin.x + x, origin.y + y), shot.GetGreen(origin.x + x, origin.y + y),
                        shot.GetBlue(origin.x + x, origin.y + y));
    };
    // The rectangle of 40 x 30 centred on (320, 240) reaches from 300 to 340 and from 225 to 255,
    // so its centre must be red. (100, 100) lies on the empty page, and the third point is 3
    // pixels into the bar below the movie.
    const wxColour red = pixel(320, 240), white = pixel(100, 100), bar = pixel(3, 480 + 3);
    EXPECT_TRUE(red.Red() > 200 && red.Green() < 60 && red.Blue() < 60) << red.GetAsString(wxC2S_HTML_SYNTAX);
    EXPECT_TRUE(white.Red() > 230 && white.Green() > 230 && white.Blue() > 230) << white.GetAsString(wxC2S_HTML_SYNTAX);
    EXPECT_TRUE(bar.Red() < 100 && bar.Green() < 100 && bar.Blue() < 100) << bar.GetAsString(wxC2S_HTML_SYNTAX);
}

// Until the player shows the movie's first frame the preview says it is
// loading: text on the window, not a black box.
TEST_F(PreviewWindowTest, SaysLoadingUntilTheFirstFrame)
{
    QZ_REQUIRE_TOOL("import");
    SPreviewView t;
    auto root = t.Root();
    while (root->GetPageCount() > 0)
        root->RemovePage(0);
    publishtest::AddRect(publishtest::AddPage(root, 12), {320, 240}, 0x0000FF, 12);
    t.view.SetSelection({{0}, {0}});
    int state = -1;
    int shotsBefore = 0;
    bool textSeen = false;
    CScratchDir dir;
    CSwfViewer::SetModalRunner([&](wxDialog& dialog) {
        dialog.Show();
        auto* player = dynamic_cast<CSwfCtrl*>(dialog.FindWindow("control"));
        if (!player)
            return wxID_CANCEL;
        player->Bind(NPlayer::EVT_PLAYER_STATE, [&state](wxCommandEvent& e) { state = qztest::PlayerStateOf(e); });
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // Ends at the first picture that shows the text, when the player tells its state, or after
        // a minute. The short GUI run in each round lets the window paint and the state event
        // arrive.
        while (state < 0 && !textSeen && std::chrono::steady_clock::now() < end) {
            RunGuiFor(50);
            const wxImage shot = ScreenShot(dir.Path() + "/loading.png", "preview_loading.png");
            // The state may have changed while the picture was being taken. Such a picture could
            // already show the movie, so it is neither counted nor examined.
            if (state >= 0 || !shot.IsOk())
                break;
            ++shotsBefore;
            // Light letters on the dark page across the middle of the player.
            const wxRect middle(player->GetScreenPosition() + wxPoint(0, player->GetSize().y / 2 - 15),
                                wxSize(player->GetSize().x, 30));
            int light = 0;
            int dark = 0;
            for (int y = middle.GetTop(); y <= middle.GetBottom(); ++y)
                for (int x = middle.GetLeft(); x <= middle.GetRight(); ++x) {
                    const int sum = shot.GetRed(x, y) + shot.GetGreen(x, y) + shot.GetBlue(x, y);
                    // Each comparison adds 0 or 1. A pixel is light when its channels average
                    // above 150 and dark when they average below 60: (160, 160, 160) sums to 480,
                    // above 450, and (40, 40, 40) to 120, below 180. Those in between count as
                    // neither.
                    light += sum > 3 * 150;
                    dark += sum < 3 * 60;
                }
            // Both conditions are needed: a plain black box has no light pixels, and a white page
            // has no dark majority. For a player 600 pixels wide the strip has 18000 pixels, so
            // more than 9000 must be dark.
            textSeen = light > 20 && dark > middle.width * middle.height / 2;
        }
        dialog.Hide();
        return wxID_OK;
    });
    t.Post(ID_PREVIEW_ALL);
    EXPECT_TRUE(textSeen) << "after " << shotsBefore << " pictures before the first frame";
}

// The preview plays the movie with the renderer that draws its filters: a
// shape blurring in over many frames shows blurred beyond its edge.
TEST_F(PreviewWindowTest, ShowsTheMoviesBlur)
{
    QZ_REQUIRE_TOOL("import");
    const wxRect area = wxDisplay(0u).GetClientArea();
    if (area.width <= 640 || area.height <= 480 + 26 + 47)
        GTEST_SKIP() << "the screen is too small for a 640 x 480 preview at 100 %";
    // Created before the effect is looked up and kept to the end of the test, as the view
    // publishes the effect in the command further down.
    CShippedEffects effects;
    const int blurIn = 0x46517136;
    if (!GetEffectById(blurIn))
        GTEST_SKIP() << "the motion plug-in is not built";
    SPreviewView t;
    auto root = t.Root();
    root->SetInt(NPropId::kPageWidth, 640);
    root->SetInt(NPropId::kPageHeight, 480);
    root->SetInt(NPropId::kBackgroundColor, 0xFFFFFF);
    root->SetInt(NPropId::kFlashVersion, 90);
    while (root->GetPageCount() > 0)
        root->RemovePage(0);
    // Twenty seconds of blurring in, at 12 frames a second.
    const int frames = 240;
    auto rect = publishtest::AddRect(publishtest::AddPage(root, frames), {320, 240}, 0x0000FF, frames);
    // The size of 80 x 50 around (320, 240) puts the left edge at x = 280, the edge from which the
    // sampled point below is measured.
    rect->SetSize(zowx::geom::CPointF(80, 50));
    AddEffectUnit(rect, blurIn, 0, frames, wxSize(640, 480));
    t.view.SetSelection({{0}, {0}});

    int state = -1;
    wxImage shot;
    wxPoint origin;
    CScratchDir dir;
    CSwfViewer::SetModalRunner([&](wxDialog& dialog) {
        dialog.Show();
        if (!PlayerOnceStarted(dialog, state))
            return wxID_CANCEL;
        // Two seconds at 12 frames a second is about frame 24 of 240, so the blur is still near
        // its start when the picture is taken.
        RunWhileShown(state, 2000);
        origin = dialog.ClientToScreen(wxPoint(0, 0));
        shot = ScreenShot(dir.Path() + "/blur.png", "preview_blur.png");
        dialog.Hide();
        return wxID_OK;
    });
    t.Post(ID_PREVIEW_ALL);
    ASSERT_EQ(state, NPlayer::kMovieShown);
    ASSERT_TRUE(shot.IsOk());
    // Green alone is enough to tell the colours apart: the page is white with green 255 and the
    // rectangle is red with green 0, so any of the red carried outwards lowers it. The point
    // tested is x = 272, outside the sharp rectangle.
    auto green = [&](int x, int y) { return shot.GetGreen(origin.x + x, origin.y + y); };
    // 8 pixels left of the rectangle's edge the blur has carried its colour;
    // far from it the page is white.
    EXPECT_LT(green(320 - 40 - 8, 240), 240);
    EXPECT_GT(green(100, 100), 240);
}

// ---- Pictures drawn off screen after previews ---------------------------------------

// Every off-screen picture a session draws of a document: the thumbnail of
// each page, the library picture of its clip, the picture the paint bucket
// fills in and the image of each page (the second one shows the clip placed
// on it).
struct SOffscreenPictures
{
    std::vector<wxImage> images;
    std::vector<std::string> names;

    // Draws the pictures in a fixed order, so two takes of the same document can be compared index
    // by index. A document of two pages gives six: two thumbnails, the clip, the paint bucket's
    // picture and two page images. Earlier results are cleared first.
    void Take(CMainView& view, const std::shared_ptr<CZoDocRoot>& root, const std::shared_ptr<CZoMovieClip>& clip)
    {
        images.clear();
        names.clear();
        const zowx::geom::CPointF pageSize(root->GetInt(NPropId::kPageWidth), root->GetInt(NPropId::kPageHeight));
        for (int i = 0; i < root->GetPageCount(); ++i) {
            const auto page = root->GetPage(i);
            // A stored icon would hide what a render gives now.
            page->SetIcon(wxImage());
            // Thumbnails are a quarter of the page in each direction, so a page of 320 x 240 is
            // drawn at 80 x 60. The result is left in the page's icon, from where it is read next.
            NImageBuilder::RenderPageThumbnail(root, zowx::geom::CPointF(pageSize.x / 4, pageSize.y / 4), root, page,
                                               false);
            // A page left without an icon is recorded as an invalid image, which keeps the indexes
            // aligned and lets the caller's IsOk() check name it.
            Add(page->GetIcon() ? *page->GetIcon() : wxImage(), "thumbnail of page " + std::to_string(i + 1));
        }
        const auto clipPage = clip->GetPage(0);
        clipPage->SetIcon(wxImage());
        const ZoPageSize clipSize = clip->GetPageSize();
        NImageBuilder::RenderPageThumbnail(clip, zowx::geom::CPointF(clipSize.first, clipSize.second), nullptr,
                                           clipPage, true);
        Add(clipPage->GetIcon() ? *clipPage->GetIcon() : wxImage(), "library picture of the clip");
        Add(view.RenderOwnerFrame(root->GetPage(0), zowx::geom::CPointF(pageSize.x + 2, pageSize.y + 2), 0, -1, -1),
            "paint bucket's picture of page 1");
        for (int i = 0; i < root->GetPageCount(); ++i) {
            wxImage image;
            NImageBuilder::RenderPageToImage(image, root, pageSize, false, 0, 0, root, root->GetPage(i));
            Add(image, "image of page " + std::to_string(i + 1));
        }
    }
    void Add(const wxImage& image, const std::string& name)
    {
        // wxImage shares its pixels between copies, so a deep copy is taken; later drawing into
        // the source can't alter the recorded picture.
        images.push_back(image.Copy());
        names.push_back(name);
    }
};

TEST_F(PreviewWindowTest, OffscreenPicturesStayTheSameAfterPreviews)
{
    const wxRect area = wxDisplay(0u).GetClientArea();
    if (area.width <= 320 || area.height <= 240 + 26 + 47)
        GTEST_SKIP() << "the screen is too small for a 320 x 240 preview at 100 %";
    SPreviewView t;
    auto root = t.Root();
    root->SetInt(NPropId::kPageWidth, 320);
    root->SetInt(NPropId::kPageHeight, 240);
    root->SetInt(NPropId::kBackgroundColor, 0xFFFFFF);
    while (root->GetPageCount() > 0)
        root->RemovePage(0);
    publishtest::AddRect(publishtest::AddPage(root, 1), {100, 100}, 0x0000FF, 1);
    const auto second = publishtest::AddPage(root, 1);
    publishtest::AddRect(second, {60, 60}, 0x00FF00, 1);
    // A blue 40 x 30 clip placed at (200, 150) on page 2.
    auto clip = CZoMovieClip::Create();
    clip->SetPageSize(ZoPageSize(40, 30));
    auto clipPage = CZoPage::Create();
    clip->AppendPage(clipPage);
    root->NewPageId(clipPage);
    publishtest::AddRect(clipPage, {20, 15}, 0xFF0000, 1);
    root->GetLibrary()->push_back(clip);
    clip->SetDocRoot(root);
    // The item on page 2 refers to the clip and has the clip's own size of 40 x 30, so the clip is
    // placed without scaling.
    auto placed = CZoMovieClipItem::Create();
    placed->SetMovieClip(clip);
    placed->SetCenter(zowx::geom::CPointF(200, 150));
    placed->SetSize(zowx::geom::CPointF(40, 30));
    second->AppendItem(placed);

    SOffscreenPictures before;
    before.Take(t.view, root, clip);
    // All pictures must be valid before any preview runs; otherwise the comparison at the end
    // would have nothing real to compare with.
    for (size_t i = 0; i < before.images.size(); ++i)
        ASSERT_TRUE(before.images[i].IsOk()) << before.names[i];
    // The last picture taken is the image of page 2. The clip's rectangle is centred at (20, 15),
    // the middle of the clip, which lands on (200, 150). Its colour 0xFF0000 has red in the low
    // byte, so it shows as blue.
    const wxImage& page2 = before.images.back();
    EXPECT_EQ(wxColour(page2.GetRed(200, 150), page2.GetGreen(200, 150), page2.GetBlue(200, 150)), wxColour(0, 0, 255))
        << "the placed clip draws its first frame";

    int shown = 0;
    wxString reasons;
    CSwfViewer::SetModalRunner([&](wxDialog& dialog) {
        dialog.Show();
        // The state starts again at -1 in each run, so a state told by one preview can't pass for
        // the start of the next.
        int state = -1;
        wxString reason;
        if (!PlayerOnceStarted(dialog, state, &reason))
            return wxID_CANCEL;
        shown += state == NPlayer::kMovieShown;
        reasons += reason.empty() ? wxString() : reason + "\n";
        dialog.Hide();
        return wxID_OK;
    });
    t.view.SetSelection({{0}, {0}});
    for (int i = 0; i < 3; ++i)
        t.Post(ID_PREVIEW_ALL);
    t.view.SetSelection({{0}, {1}});
    t.view.GetSelectionModel().SetLevel(1);
    t.Post(ID_PREVIEW_PAGE);
    // Three previews of the whole movie and one of page 2 must each have reached the first frame;
    // otherwise the comparison below would say nothing about playing.
    EXPECT_EQ(shown, 4) << reasons;

    SOffscreenPictures after;
    after.Take(t.view, root, clip);
    ASSERT_EQ(after.images.size(), before.images.size());
    for (size_t i = 0; i < before.images.size(); ++i)
        EXPECT_TRUE(SamePixels(after.images[i], before.images[i])) << after.names[i];
}

// A movie file in the run folder, as the view's previews make them.
class CRunFolderMovie
{
public:
    explicit CRunFolderMovie(const std::vector<uint8_t>& bytes)
    {
        m_path = m_temp.Create("swf", true);
        // The file is closed when the constructor ends, so all bytes are written before anyone can
        // ask for the path.
        wxFFile out(m_path, "wb");
        out.Write(bytes.data(), bytes.size());
    }
    const wxString& Path() const { return m_path; }

private:
    zowx::zoTempFileCreator m_temp;
    wxString m_path;
};

// A 640 x 480 movie whose whole stage is a button that asks for a web
// page when clicked; its first frame asks for another at once.
std::vector<uint8_t> NavigatingMovie()
{
    using namespace transform;
    FSMovie swf(false, 7);
    // Lengths in a SWF are in twips, 20 to a pixel, hence 640 * 20 = 12800 for the width.
    swf.setFrameSize(FSBounds(0, 0, 640 * 20, 480 * 20));
    swf.setFrameRate(12);
    FSShape shape;
    // The outline starts at the top left corner and runs right, down, left and up, ending where it
    // began, so the fill covers the whole stage.
    shape.add(FSShapeStyle().setFillStyle1(1).setMove(0, 0));
    shape.add(FSLine(640 * 20, 0));
    shape.add(FSLine(0, 480 * 20));
    shape.add(FSLine(-640 * 20, 0));
    shape.add(FSLine(0, -480 * 20));
    const int shapeId = swf.newIdentifier();
    swf.add(std::make_shared<FSDefineShape3>(
        shapeId, FSBounds(0, 0, 640 * 20, 480 * 20),
        std::vector<FSFillStylePtr>{std::make_shared<FSSolidFill>(FSColor(0, 0, 255))}, shape));
    // Compiles for version 7, the same version the movie is given. The compiler's buffer is
    // released with delete[] by the smart pointer after its bytes have been copied into the
    // vector.
    auto compile = [](const char* script) {
        int length = 0;
        std::unique_ptr<unsigned char[]> code(compileSWFActionCode(script, &length, 7));
        return std::vector<uint8_t>(code.get(), code.get() + length);
    };
    const int buttonId = swf.newIdentifier();
    // One record serves the up, over and down states as well as the hit area, so the button looks
    // the same throughout and takes clicks anywhere on the stage. It names the shape by its
    // identifier, so the shape is defined before it.
    swf.add(std::make_shared<FSDefineButton2>(
        buttonId, 0,
        std::vector<FSButton>{FSButton(FSButton::Up | FSButton::Over | FSButton::Down | FSButton::HitTest, shapeId, 1)},
        std::vector<FSButtonEventPtr>{std::make_shared<FSButtonEvent>(
            FSButtonEvent::Release, compile("getURL(\"https://www.example.com/clicked\", \"_self\");"))}));
    swf.add(std::make_shared<FSPlaceObject2>(buttonId, 1));
    std::vector<uint8_t> frame = compile("getURL(\"https://www.example.com/at-once\", \"_self\"); stop();");
    // The zero byte is the end marker that closes a frame's list of actions.
    frame.push_back(0);
    // Added before the ShowFrame tag, which closes the frame, so that the actions belong to the
    // first frame and run without a click.
    swf.add(std::make_shared<FSDoAction>(frame));
    swf.add(std::make_shared<FSShowFrame>());
    return swf.encode();
}

TEST_F(PreviewWindowTest, MoviesDoNotNavigateTheWindow)
{
    QZ_REQUIRE_TOOL("xdotool");
    const wxRect area = wxDisplay(0u).GetClientArea();
    if (area.width <= 640 || area.height <= 480 + 26 + 47)
        GTEST_SKIP() << "the screen is too small for a 640 x 480 preview at 100 %";
    CRunFolderMovie movie(NavigatingMovie());
    // In place before the preview starts, so an address the movie asks for is noted here instead
    // of being opened in a browser.
    CRecordingOpener opener;
    int state = -1;
    wxString before, after;
    bool stillShown = false;
    CSwfViewer::SetModalRunner([&](wxDialog& dialog) {
        dialog.Show();
        auto* player = PlayerOnceStarted(dialog, state);
        if (!player)
            return wxID_CANCEL;
        RunWhileShown(state, 3000);
        // Read after three seconds of showing, when the first frame's request has had its chance
        // to act. The second reading, after the click, covers the button.
        player->GetWebView()->RunScript("window.location.href", &before);
        const wxPoint centre = dialog.ClientToScreen(wxPoint(320, 240));
        // A real click from outside the program, in screen coordinates. The button fills the
        // stage, so the centre is sure to hit it.
        wxExecute(wxString::Format("xdotool mousemove %d %d click 1", centre.x, centre.y), wxEXEC_SYNC);
        RunWhileShown(state, 2000);
        player->GetWebView()->RunScript("window.location.href", &after);
        stillShown = dialog.IsShown();
        dialog.Hide();
        return wxID_OK;
    });
    EXPECT_TRUE(CSwfViewer().Preview(m_frame, movie.Path(), wxSize(640, 480), 12, 0xFFFFFF, true));
    EXPECT_EQ(state, NPlayer::kMovieShown);
    // The player's own page; a player that crashed is started afresh on it
    // with the count of starts after a '?'.
    const wxString page = "qzplayer://app/page.html";
    // BeforeFirst() gives the whole string when there is no '?', so the comparison holds with or
    // without the count of starts.
    EXPECT_EQ(before.BeforeFirst('?'), page);
    EXPECT_EQ(after.BeforeFirst('?'), page) << "neither the frame's nor the button's getURL took the window away";
    EXPECT_TRUE(stillShown);
    // Requests may or may not reach the opener, and an empty list passes too; what is checked is
    // that each one that does is one of the movie's own addresses.
    for (const wxString& url : opener.urls)
        EXPECT_TRUE(url.StartsWith("https://www.example.com/")) << url;
}

TEST_F(PreviewWindowTest, ReducedPreviewTellsOnceAndNamesItsZoom)
{
    const wxRect area = wxDisplay(0u).GetClientArea();
    CRunFolderMovie movie(
        std::vector<uint8_t>{'F', 'W', 'S', 7, 21, 0, 0, 0, 0x50, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x0C, 1, 0});
    // Twice the screen's usable area in both directions can't fit at 100 %, which the check on the
    // zoom confirms before the texts are compared.
    const wxSize size(area.width * 2, area.height * 2);
    const int zoom = CSwfViewer().ChooseZoom(m_frame, size);
    ASSERT_LT(zoom, 100);
    std::vector<wxString> notices, titles;
    bool turnOff = false;
    CSwfViewer::SetModalRunner([&](wxDialog& dialog) {
        // The notice and the preview window both come through this runner and are told apart by
        // type. Neither is shown: returning OK at once answers them.
        if (auto* notice = dynamic_cast<wxRichMessageDialog*>(&dialog)) {
            notices.push_back(notice->GetMessage());
            // Sets the check box to turnOff as if the user had left it so before pressing OK; the
            // label stays the same.
            notice->ShowCheckBox(notice->GetCheckBoxText(), turnOff);
        } else {
            titles.push_back(dialog.GetTitle());
        }
        return wxID_OK;
    });
    EXPECT_TRUE(CSwfViewer().Preview(m_frame, movie.Path(), size, 12, 0, true));
    // The first preview leaves the box clear, so the second brings the notice again. There the box
    // is ticked, and the third stays silent. That gives two notices but three window titles.
    turnOff = true;
    EXPECT_TRUE(CSwfViewer().Preview(m_frame, movie.Path(), size, 12, 0, true));
    EXPECT_TRUE(CSwfViewer().Preview(m_frame, movie.Path(), size, 12, 0, true));
    const wxString notice = wxString::Format(
        "Movie cannot be accommodated on the screen with the same magnification. Reducing to %d%%.", zoom);
    EXPECT_EQ(notices, (std::vector<wxString>{notice, notice})) << "until it is turned off, for the run";
    const wxString title = wxString::Format("Preview window ( %d%% )", zoom);
    EXPECT_EQ(titles, (std::vector<wxString>{title, title, title}));
}

// ---- The install dialog ------------------------------------------------------------

class InstallDialogTest : public qztest::CFrameTest
{
};

TEST_F(InstallDialogTest, ShowsTheFragmentsInOrderWritesNothingAndOpensTheLinkOutside)
{
    const wxString page = CInstallFlashDialog::MakePage();
    const wxString fragments[] = {UiStrings::kNoPlayerHtmlHead,        UiStrings::kNoPlayerHtmlHeading,
                                  UiStrings::kNoPlayerHtmlAccessSite,  UiStrings::kNoPlayerHtmlClickLink,
                                  UiStrings::kNoPlayerHtmlInstallLink, UiStrings::kNoPlayerHtmlPressOk,
                                  UiStrings::kNoPlayerHtmlContact,     UiStrings::kNoPlayerHtmlEnd};
    size_t at = 0;
    for (const wxString& fragment : fragments) {
        // Searching from at and finding the fragment exactly at at means that it begins where the
        // one before it ended.
        EXPECT_EQ(page.find(fragment, at), at) << fragment;
        at += fragment.length();
    }
    EXPECT_EQ(at, page.length()) << "nothing between or after the fragments";

    const size_t before = RunFolderEntries();
    // Must exist before the link is clicked, as it catches the address that would otherwise go to
    // a browser.
    CRecordingOpener opener;
    CInstallFlashDialog dialog;
    EXPECT_EQ(dialog.GetTitle(), UiStrings::kAppTitle);
    ASSERT_NE(dialog.GetBrowser(), nullptr);
    wxWebView* web = dialog.GetBrowser()->GetWebView();
    dialog.Show();
    bool loaded = false;
    web->Bind(wxEVT_WEBVIEW_LOADED, [&](wxWebViewEvent& e) {
        loaded = true;
        // Passes the event on, so other handlers of the load still get it.
        e.Skip();
    });
    RunGuiFor(20000, [&] { return loaded; });
    RunGuiFor(300);
    wxString text;
    ASSERT_TRUE(web->RunScript("document.body.innerText", &text));
    const wxString shown[] = {"Adobe Flash Player is not installed.",
                              "Please access to the Adobe Systems web site",
                              "Please click a lower link",
                              "Open the Flash Player Installation Page",
                              "Press OK button when install finished.",
                              "If you have a question"};
    size_t position = 0;
    for (const wxString& part : shown) {
        // Each search begins after the previous match, so the texts must appear in this order,
        // while other text may stand between them.
        const size_t found = text.find(part, position);
        ASSERT_NE(found, wxString::npos) << part << " in " << text;
        position = found + part.length();
    }
    EXPECT_EQ(RunFolderEntries(), before) << "the page is shown from memory";

    // The click comes from a script, and the address arrives through the event loop, so the GUI
    // runs until the opener has it or three seconds have passed.
    web->RunScript("document.querySelector('a').click(); 1");
    RunGuiFor(3000, [&] { return !opener.urls.empty(); });
    ASSERT_EQ(opener.urls.size(), 1u);
    EXPECT_EQ(opener.urls[0], "https://get.adobe.com/flashplayer/");
    // Tries to send the control to a local file. Afterwards it must still be on its own page, and
    // the opener must hold no second address.
    web->RunScript("window.location.href = 'file:///etc/passwd'; 1");
    RunGuiFor(1000);
    wxString where;
    ASSERT_TRUE(web->RunScript("window.location.href", &where));
    EXPECT_EQ(where, "about:blank") << "the control stays on its page";
    EXPECT_EQ(opener.urls.size(), 1u) << "only web addresses go to the browser";
    dialog.Hide();
}

// ---- The HTML source dialog ------------------------------------------------------------

class HtmlSourceDialogTest : public qztest::CFrameTest
{
protected:
    // Gives each test a configuration of its own, so the stored form starts out unset and a choice
    // written by one test doesn't reach the next.
    CScratchConfig m_config;
    CScratchDir m_dir;
    CZoShellDocument m_document;
};

TEST_F(HtmlSourceDialogTest, StoredFormOpensRegeneratesOnEveryChangeAndCopies)
{
    m_document.SetFilename(m_dir.Path() + "/movie.zof");
    // Written before the dialog is built, since its constructor reads the stored form; the radio
    // box must then come up with entry 1 selected.
    wxConfigBase::Get()->Write(NBuildHtmlTags::kTypeKey, 1L);
    NBuildHtmlTags::CDlg dialog(m_frame, m_document);
    auto* type = dynamic_cast<wxRadioBox*>(dialog.FindWindow(NBuildHtmlTags::CDlg::ID_TYPE));
    auto* url = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(NBuildHtmlTags::CDlg::ID_URL));
    ASSERT_TRUE(type && url);
    EXPECT_EQ(dialog.GetTitle(), "Create the HTML/XHTML source");
    EXPECT_EQ(type->GetSelection(), 1);
    // The address is proposed from the document's file name, with the folder left out and the
    // extension changed: movie.zof gives movie.swf.
    EXPECT_EQ(url->GetValue(), "movie.swf");
    EXPECT_TRUE(dialog.GetSource().StartsWith("<object data=\"movie.swf\" ")) << dialog.GetSource();

    // Each keystroke in the URL regenerates; a quotation mark becomes %22.
    url->SetValue("http://x/say \"hi\"&.swf");
    // SetValue() sends a text event, which is what makes the dialog regenerate. In the source
    // \"hi\" turns into %22hi%22 and the ampersand into &amp;, so neither can end or spoil the
    // attribute.
    EXPECT_TRUE(dialog.GetSource().StartsWith("<object data=\"http://x/say %22hi%22&amp;.swf\" "))
        << dialog.GetSource();

    // Selecting by code sends no event, so the event that a user's click would cause is built by
    // hand and given to the radio box.
    type->SetSelection(2);
    wxCommandEvent chosen(wxEVT_RADIOBOX, NBuildHtmlTags::CDlg::ID_TYPE);
    chosen.SetInt(2);
    chosen.SetEventObject(type);
    type->GetEventHandler()->ProcessEvent(chosen);
    EXPECT_TRUE(dialog.GetSource().StartsWith("<EMBED src=")) << dialog.GetSource();
    EXPECT_EQ(dialog.GetSource().Find("PARAM"), wxNOT_FOUND) << "the embed-only form shows no PARAM lines";
    EXPECT_EQ(wxConfigBase::Get()->ReadLong(NBuildHtmlTags::kTypeKey, -1), 2) << "written at every regeneration";

    dialog.CopyToClipboard();
    wxString copied;
    // The clipboard has to be open while it is read and is closed straight after, so that others
    // can use it again.
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTextDataObject data;
    ASSERT_TRUE(wxTheClipboard->GetData(data));
    copied = data.GetText();
    wxTheClipboard->Close();
    EXPECT_EQ(copied, dialog.GetSource());
}

TEST_F(HtmlSourceDialogTest, TheDocumentsCommandRunsTheDialogModally)
{
    m_document.SetFilename(m_dir.Path() + "/clip.zof");
    wxString source, closeLabel;
    wxTimer poll;
    // The command below doesn't return until the dialog is closed, so the test acts from a timer
    // that fires inside the dialog's own event loop.
    poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        for (wxWindow* w : wxTopLevelWindows) {
            auto* dialog = dynamic_cast<NBuildHtmlTags::CDlg*>(w);
            // A dialog that isn't modal yet is left for a later tick, because the click on its
            // button is meant to end a running modal loop.
            if (!dialog || !dialog->IsModal())
                continue;
            // Stopped before the click, so no further tick handles the dialog while it closes.
            poll.Stop();
            source = dialog->GetSource();
            if (wxWindow* close = dialog->FindWindow(wxID_OK))
                closeLabel = close->GetLabel();
            qztest::Click(dialog, wxID_OK);
        }
    });
    poll.Start(50);
    wxCommandEvent command(wxEVT_MENU, ID_HTML_SOURCE);
    m_document.ProcessEvent(command);
    // With no form stored, the dialog starts with the OBJECT one. Had the dialog not opened,
    // source would be empty and this would fail.
    EXPECT_TRUE(source.StartsWith("<OBJECT classid=")) << source;
    EXPECT_NE(source.Find("VALUE=\"clip.swf\""), wxNOT_FOUND) << source;
    EXPECT_EQ(closeLabel, "Close");
}

// ---- Publishing from the document's window ------------------------------------------------

class RealWindowPublish : public qztest::CFrameTest
{
protected:
    void SetUp() override
    {
        CFrameTest::SetUp();
        // Created after the base class has set up and removed before it tears down, so the manager
        // and its windows exist only while the application does.
        m_manager = new CManager;
    }
    void TearDown() override
    {
        // Closes the documents by force, without asking about unsaved changes, before their
        // manager is deleted.
        m_manager->Clear(true);
        delete m_manager;
        CFrameTest::TearDown();
    }

    CScratchConfig m_config;
    CScriptedDialogsScope m_dialogs;
    CScratchDir m_dir;
    CManager* m_manager = nullptr;
};

TEST_F(RealWindowPublish, FilePublishWritesAMovieAnOutsideParserReads)
{
    QZ_REQUIRE_TOOL("node");
    QZ_REQUIRE_NPM("swf-parser/lib/index.mjs");
    const wxString path = m_dir.Path() + "/doc.zof";
    WriteDocumentFile(path);
    wxDocument* document = m_manager->CreateDocument(path, wxDOC_SILENT);
    ASSERT_NE(document, nullptr);
    auto* shell = dynamic_cast<CZoShellDocument*>(document);
    ASSERT_NE(shell, nullptr);
    // Leaves the HTML page out, so the movie is the one output the test asks for.
    shell->GetDocRoot()->SetBool(NPropId::kOutputHtml, false);
    wxWindow* frame = document->GetFirstView()->GetFrame();
    ASSERT_NE(frame, nullptr);
    const wxString movie = m_dir.Path() + "/out.swf";
    // The scripted answer for the file dialog must be waiting before the command is sent, as
    // publishing asks for the target while it runs.
    m_dialogs->files.push_back(movie);
    wxCommandEvent publish(wxEVT_MENU, ID_PUBLISH);
    // Goes to the handler of the document's frame, the way a menu choice would, so the whole path
    // from window to file is covered.
    frame->GetEventHandler()->ProcessEvent(publish);
    ASSERT_TRUE(m_dialogs->messages.empty()) << m_dialogs->messages[0];
    const std::vector<uint8_t> bytes = ReadAll(movie);
    // The length field takes up bytes 4 to 7, so those bytes must be there before they are read
    // below.
    ASSERT_GT(bytes.size(), 8u) << "a movie was written";
    // The length field counts the movie as written plainly.
    const swfread::Movie read = swfread::readMovie(bytes);
    // The field is little-endian: bytes 44, 1, 0, 0 mean 44 + 256 = 300. It gives the size before
    // compression, so it is compared with the unpacked movie and not with the size of the file.
    EXPECT_EQ(size_t(bytes[4] | bytes[5] << 8 | bytes[6] << 16 | bytes[7] << 24), read.uncompressed.size());
    wxString stored;
    EXPECT_TRUE(wxConfigBase::Get()->Read("/Preferences/PublishPath", &stored));
    // The preference keeps the folder of the chosen file, not the file itself.
    EXPECT_EQ(stored, m_dir.Path());

    const wxString script = m_dir.Path() + "/parse.mjs";
    // The stream is a temporary that closes at the end of the statement, so the script is complete
    // on disk before node starts. The .mjs extension makes it a module, which its top-level await
    // needs. The script drops the first two arguments, the program and itself.
    std::ofstream(script.utf8_string()) << R"JS(
const [modules, file] = process.argv.slice(2);
const { parseSwf } = await import(modules + "/swf-parser/lib/index.mjs");
const { readFileSync } = await import("fs");
const movie = parseSwf(new Uint8Array(readFileSync(file)));
console.log(movie.header.frameCount, movie.tags.length > 0);
)JS";
    // Read through popen: the GUI process's signals would cut a poll loop short.
    std::string out;
    // Each path is in single quotes so the shell takes it as one word, and error output is joined
    // to the normal output so that a failure shows its reason.
    const std::string command = "'" + qztest::FindTool("node") + "' '" + script.utf8_string() + "' '" + QZ_NPM_DIR +
                                "' '" + movie.utf8_string() + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[256];
    // Reads until the program closes its end, and pclose() then waits for it and gives its exit
    // status, where 0 means that the movie was parsed.
    while (fgets(buffer, sizeof buffer, pipe))
        out += buffer;
    EXPECT_EQ(pclose(pipe), 0) << out;
    if (const char* keep = std::getenv("QZ_SHOT_DIR"))
        wxCopyFile(movie, wxString(keep) + "/published.swf");
    // The script prints the frame count and whether there are tags, so 12 frames would give \"12
    // true\". The outside parser must agree with the project's own reader on the count.
    EXPECT_EQ(out, std::to_string(read.frameCount) + " true\n");
}

}  // namespace
