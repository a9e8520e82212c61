// The photo wizard and the album creator over the photo-album templates the
// build lays beside the program: pages, links and timing of the albums and
// slide shows made, the photos' fitting, unreadable photos, and the
// wizard's pages.
#include "dialogs/PhotoAlbumCreator.h"
#include "dialogs/PhotoAlbumWizard.h"
#include "dialogs/TemplateListView.h"
#include "foundation/base/Environment.h"
#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/document/ZoScriptObjects.h"
#include "model/items/ZoItemClasses.h"
#include "swfexport/SwfPublish.h"
#include "tests/ascompiler/run_process.h"
#include "tests/support/require_tool.h"
#include "tests/swfexport/publish_util.h"
#include "tests/foundation/GuiTestSupport.h"
#include "tests/foundation/TempDir.h"
#include "tests/view/view_fakes.h"

#include "tests/support/hostile_files.h"

#include <gtest/gtest.h>
#include <utility>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/imaglist.h>

#include <string>
#include <vector>

using namespace view_test;

namespace
{

// Clearing the full name leaves the program's directory, so a program /out/bin/tests gives
// /out/bin/digicam. The path ends without a separator, which is why callers add "/" themselves.
wxString DigicamFolder()
{
    wxFileName folder(zowx::GetProgramFileName());
    folder.SetFullName(wxString());
    folder.AppendDir("digicam");
    return folder.GetPath();
}

// The page numbers in the tests rest on this template's six thumbnails an index page: 8 photos
// need 2 index pages, and so do 12.
wxString AlbumTemplate()
{
    return DigicamFolder() + "/album/doc/Linen.zofd";
}

// Unlike the album, this template puts its photos on a single page and tells them apart by start
// frame, 48 frames from one to the next.
wxString SlideTemplate()
{
    return DigicamFolder() + "/slideshow/doc/Paper.zofd";
}

// Runs the creator and the wizard against scripted dialogs that write what they are asked into
// m_log. Tests compare the whole log, so an extra message fails them as surely as a missing one.
// Photos and broken files are made in m_dir.
class PhotoAlbumTest : public qztest::CFrameTest
{
protected:
    void SetUp() override
    {
        CFrameTest::SetUp();
        auto dialogs = std::make_unique<CScriptedDialogs>(m_log);
        // Ownership moves to SetViewDialogs on the next line, so this plain pointer is the test's
        // way to script answers, and it is good only while these dialogs are installed.
        m_dialogs = dialogs.get();
        m_previous = SetViewDialogs(std::move(dialogs));
        // This stands after the dialogs are swapped because TearDown runs even when an assertion
        // in SetUp fails, and it must then have the earlier dialogs to put back.
        ASSERT_TRUE(wxFileName::FileExists(AlbumTemplate())) << "the build lays the templates beside the program";
    }
    void TearDown() override
    {
        // The earlier dialogs go back before the base class takes its frame down; m_dialogs must
        // not be used from here on.
        SetViewDialogs(std::move(m_previous));
        CFrameTest::TearDown();
    }
    // Photos of the size, named p00.png, p01.png, ...
    wxArrayString Photos(int count, const wxSize& size = wxSize(40, 30))
    {
        wxArrayString paths;
        for (int i = 0; i < count; ++i) {
            wxImage image(size);
            // The red value grows by 20 a photo, which keeps the pictures distinct. It fits a byte
            // up to photo 12 (240); photo 13 would wrap from 260 to 4.
            image.SetRGB(wxRect(size), static_cast<unsigned char>(20 * i), 100, 200);
            const wxString path = m_dir.Path() + wxString::Format("/p%02d.png", i);
            // An EXPECT, since the fatal ASSERT forms cannot be used in a function that returns a
            // value.
            EXPECT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_PNG));
            paths.Add(path);
        }
        return paths;
    }
    // Writes plain text under a picture's or template's name. A second call with the same name
    // rewrites the same file and returns the same path, so tests may call it again to build the
    // expected message.
    wxString Broken(const wxString& name)
    {
        const wxString path = m_dir.Path() + "/" + name;
        // The temporary file object closes at the end of the statement, so the text is on disk
        // before the path is handed out.
        wxFFile(path, "wb").Write(wxString("not a picture"));
        return path;
    }

    CScratchDir m_dir;
    Log m_log;
    CScriptedDialogs* m_dialogs = nullptr;
    std::unique_ptr<CViewDialogs> m_previous;
};

// Titles of the page's items that start with the marker.
int CountMarked(const CZoPage& page, const wxString& marker)
{
    int count = 0;
    // A navigation item that does not belong on a page is taken off it, so tests expect a count of
    // 0 rather than an item without an action.
    for (int i = 0; i < page.GetItemCount(); ++i)
        count += page.GetItem(i)->GetString(NPropId::kTitle).StartsWith(marker) ? 1 : 0;
    return count;
}

// The action of the first click unit of the first item with the marker.
std::pair<int, int> ActionOf(const CZoPage& page, const wxString& marker, int nth = 0)
{
    // Walks from the highest index down, which is the order in which the creator fills the
    // thumbnails; going upwards would pair the links with the wrong photos.
    for (int i = page.GetItemCount() - 1; i >= 0; --i) {
        const auto item = page.GetItem(i);
        // The count drops only at items with the marker, since || skips its right side for the
        // others. With nth 2, the marked items see 2, 1 and 0, and the third is taken.
        if (!item->GetString(NPropId::kTitle).StartsWith(marker) || nth-- > 0)
            continue;
        // An item that is there but has no action gives {0, 0}, which differs from the {-1, -1}
        // for no such item, so a test can tell the two apart.
        const auto* owner = dynamic_cast<const IZoScriptUnitOwner*>(item.get());
        if (!owner || owner->GetCount() == 0)
            return {0, 0};
        const auto unit = owner->GetAt(0);
        EXPECT_EQ(unit->GetInt(NPropId::kTriggerKind), 258);
        return {unit->GetInt(NPropId::kActionKind), unit->GetInt(NPropId::kActionNumber)};
    }
    return {-1, -1};
}

TEST_F(PhotoAlbumTest, AlbumHasIndexPagesLinkedToOnePageAPhoto)
{
    wxArrayString photos = Photos(8);
    // The bad file sits in the middle, at index 3 of nine. The photos behind it must close the
    // gap, so the eight that read take pages 2 to 9 without a hole.
    photos.Insert(Broken("bad.jpg"), 3);
    const auto root = CDigiCamAlbumCreator::Create(AlbumTemplate(), photos, "Album");
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->GetPageCount(), 10) << "two index pages of six, eight photo pages";
    // Comparing the whole log also proves that the unreadable file is reported in one message and
    // that the album is still made.
    EXPECT_EQ(m_log, (Log{"message These photos could not be read and were left out:\nbad.jpg\n (warning)"}));
    // Links of kind 257 carry the target's page id, not its index, so expected targets are looked
    // up here. Those of kind 258 carry a step, 1 or -1.
    auto pageId = [&](int index) { return root->GetPage(index)->GetInt(NPropId::kPageId); };
    const auto first = root->GetPage(0);
    const auto second = root->GetPage(1);
    // The index's thumbnails lead to the photo pages in order.
    for (int n = 0; n < 6; ++n)
        EXPECT_EQ(ActionOf(*first, "image:", n), std::make_pair(257, pageId(2 + n))) << n;
    // Photo n has page 2 + n. The first index page takes photos 0 to 5, so the second starts with
    // photo 6 on page 8 and ends with photo 7 on page 9.
    EXPECT_EQ(ActionOf(*second, "image:", 0), std::make_pair(257, pageId(8)));
    EXPECT_EQ(ActionOf(*second, "image:", 1), std::make_pair(257, pageId(9)));
    EXPECT_EQ(ActionOf(*second, "image:", 2), std::make_pair(0, 0)) << "a placeholder left with its picture";
    // prev: off pages 0 and 2, next: off page 1 and the last, top: off 0.
    EXPECT_EQ(CountMarked(*first, "prev:"), 0);
    EXPECT_EQ(ActionOf(*first, "next:"), std::make_pair(258, 1));
    EXPECT_EQ(ActionOf(*second, "prev:"), std::make_pair(258, -1));
    EXPECT_EQ(CountMarked(*second, "next:"), 0);
    // Page 2 is the first photo page; a step back from it would land on the second index page, so
    // it has no such link.
    EXPECT_EQ(CountMarked(*root->GetPage(2), "prev:"), 0);
    EXPECT_EQ(ActionOf(*root->GetPage(3), "prev:"), std::make_pair(258, -1));
    EXPECT_EQ(ActionOf(*root->GetPage(3), "top:"), std::make_pair(257, pageId(0)));
    EXPECT_EQ(CountMarked(*root->GetPage(9), "next:"), 0);
    // Photo 4 (the fifth that read) fills page 6's box, fitted 4:3.
    const auto photo = std::dynamic_pointer_cast<CZoImageItem>(root->GetPage(6)->GetItem(0));
    // Without this flag the test would pass when the page has no marked image at all, because the
    // size check inside the loop would not run.
    bool found = false;
    for (int i = 0; i < root->GetPage(6)->GetItemCount(); ++i)
        if (auto image = std::dynamic_pointer_cast<CZoImageItem>(root->GetPage(6)->GetItem(i));
            image && image->GetString(NPropId::kTitle).StartsWith("image:")) {
            // The 40x30 photo is enlarged 13 times, to 520x390, and the item's original image
            // already has the fitted size rather than the file's.
            EXPECT_EQ(image->GetOriginalImage().GetSize(), wxSize(520, 390));
            found = true;
        }
    EXPECT_TRUE(found);
    // The bound is 1200 pixels, a single source photo, although eight were read: the creator must
    // not hold several of them at once.
    EXPECT_LE(CDigiCamAlbumCreator::CPhotoSource::GetPeakPixels(), 40u * 30u);
}

TEST_F(PhotoAlbumTest, SlideShowStartsEachPhotoAnIntervalLaterAndLastsForAll)
{
    const auto root = CDigiCamAlbumCreator::Create(SlideTemplate(), Photos(5), "SlideShow");
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->GetPageCount(), 1);
    const auto page = root->GetPage(0);
    std::vector<int> starts;
    int lastEnd = 0;
    // Goes from the highest index down so that the photos come in the order they are shown; the
    // starts are compared as a sequence, so the direction matters.
    for (int i = page->GetItemCount() - 1; i >= 0; --i) {
        const auto item = page->GetItem(i);
        EXPECT_FALSE(item->GetString(NPropId::kTitle).StartsWith("interval_i:")) << "markers are taken away";
        if (item->GetString(NPropId::kTitle).StartsWith("image:")) {
            starts.push_back(item->GetInt(NPropId::kStartFrame));
            // The end is the start plus the length. The largest must be 240, which is five
            // intervals of 48 frames.
            lastEnd = std::max(lastEnd, item->GetInt(NPropId::kStartFrame) + item->GetInt(NPropId::kFrameCount));
        }
    }
    EXPECT_EQ(starts, (std::vector<int>{0, 48, 96, 144, 192}));
    // The page may run longer than the photos but not shorter, while the other items must match
    // the page's length exactly.
    EXPECT_GE(page->GetFrameCount(), lastEnd) << "the page lasts until the last photo has shown";
    EXPECT_EQ(lastEnd, 240);
    // The decoration lasts through the whole show.
    for (int i = 0; i < page->GetItemCount(); ++i) {
        if (!page->GetItem(i)->GetString(NPropId::kTitle).StartsWith("image:")) {
            EXPECT_EQ(page->GetItem(i)->GetInt(NPropId::kFrameCount), page->GetFrameCount());
        }
    }
    EXPECT_TRUE(m_log.empty());
}

TEST_F(PhotoAlbumTest, FailuresAreSaidOnceAndMakeNoAlbum)
{
    const wxString unreadable = Broken("a.gif");
    // Headers that declare impossible sizes: read by nothing, and no check
    // of the toolkit fails on them.
    wxArrayString hostilePhotos;
    // The files are written in the order in which the expected message names them, w0.bmp before
    // h0.jpg.
    for (const auto& [name, bytes] :
         {std::pair<const char*, hostile::Bytes>{"w0.bmp", hostile::Bmp(0, 1)}, {"h0.jpg", hostile::Jpeg(10, 0)}}) {
        hostilePhotos.Add(m_dir.Path() + "/" + name);
        wxFFile(hostilePhotos.Last(), "wb").Write(bytes.data(), bytes.size());
    }
    // The rows' files are made while the table is initialised, so they all exist before the first
    // album is tried. A missing template and an unusable one have different messages.
    const struct
    {
        const char* name;
        wxString templatePath;
        wxArrayString photos;
        Log log;
    } cases[] = {
        {"no photo reads",
         AlbumTemplate(),
         wxArrayString(1, &unreadable),
         {"message These photos could not be read and were left out:\na.gif\n (warning)"}},
        {"photos with impossible headers",
         AlbumTemplate(),
         hostilePhotos,
         {"message These photos could not be read and were left out:\nw0.bmp\nh0.jpg\n (warning)"}},
        {"a template that is not there",
         m_dir.Path() + "/none.zofd",
         Photos(1),
         {("message Failed to load file.\nNo such file or directory\n(Loading file <" + m_dir.Path() +
           "/none.zofd>) (warning)")
              .ToStdString()}},
        {"a template that is no document",
         Broken("t.zofd"),
         Photos(1),
         {"message Failed to create digital camera album. (warning)"}},
    };
    for (const auto& c : cases) {
        // Cleared for each row, so that the comparison sees the messages of this attempt alone and
        // would catch one said twice.
        m_log.clear();
        // Here no photo of the list reads, so there is nothing to make an album of; a list with
        // some readable photos still gives one.
        EXPECT_EQ(CDigiCamAlbumCreator::Create(c.templatePath, c.photos, "Album"), nullptr) << c.name;
        EXPECT_EQ(m_log, c.log) << c.name;
    }
}

// The album's index page, published and played in the browser player,
// shows the photos in its thumbnails.
TEST_F(PhotoAlbumTest, PublishedAlbumShowsThePhotosInThePlayer)
{
    QZ_REQUIRE_TOOL("node");
    QZ_REQUIRE_TOOL("chromium");
    for (const char* package : {"@ruffle-rs/ruffle/ruffle.js", "playwright-core/index.mjs"})
        QZ_REQUIRE_NPM(package);
    wxArrayString photos;
    const unsigned char colours[2][3] = {{240, 120, 20}, {20, 160, 90}};
    // Twelve photos fill both index pages, and with one page a photo that makes the 14 pages
    // checked below. The colours alternate, so thumbnails side by side differ and a photo in the
    // wrong place shows.
    for (int i = 0; i < 12; ++i) {
        wxImage image(400, 300);
        const unsigned char* c = colours[i % 2];
        image.SetRGB(wxRect(0, 0, 400, 300), c[0], c[1], c[2]);
        const wxString path = m_dir.Path() + wxString::Format("/c%02d.jpg", i);
        ASSERT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_JPEG));
        photos.Add(path);
    }
    const auto root = CDigiCamAlbumCreator::Create(AlbumTemplate(), photos, "Album");
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->GetPageCount(), 14);
    // The stop holds the movie on the index page; otherwise it would play on into the following
    // pages and the picture could show one of those.
    publishtest::AddFrameScript(root->GetPage(0), 1, "trace(\"END\"); stop();");
    const std::string dir = std::string(QZ_BINARY_DIR) + "/photo_album_shots";
    // The full flag creates missing parent folders and accepts a folder that is already there from
    // an earlier run.
    wxFileName::Mkdir(wxString::FromUTF8(dir), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    CSwfPublish publisher(root);
    ASSERT_TRUE(publisher.Publish(std::nullopt, root, wxString::FromUTF8(dir + "/album.swf"), root, 80, 0))
        << publisher.GetFailureReason();
    const SProcessResult played =
        RunProcess({qztest::FindTool("node"), std::string(QZ_SOURCE_DIR) + "/tests/ascompiler/run_player.mjs",
                    "--screenshot", "--size", "640x480", QZ_NPM_DIR, qztest::FindTool("chromium"), dir, "album.swf"},
                   200);
    ASSERT_EQ(played.exitCode, 0) << played.out << played.err;
    ASSERT_NE(played.out.find("shot 0"), std::string::npos) << played.out << played.err;
    wxImage movie;
    ASSERT_TRUE(movie.LoadFile(wxString::FromUTF8(dir + "/album.swf.png"), wxBITMAP_TYPE_PNG));
    // Must hold before pixels are read: the sample points below reach (520, 300), and wxImage does
    // not read outside its size.
    ASSERT_EQ(movie.GetSize(), wxSize(640, 480));
    // The six thumbnails' centres, filled in turn with the two colours.
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        // Three columns 200 apart and two rows 180 apart: i = 4 is column 1, row 1, so (320, 300).
        const int x = 120 + 200 * (i % 3);
        const int y = 120 + 180 * (i / 3);
        const unsigned char* c = colours[i % 2];
        // The slack of 12 allows for JPEG and scaling losses. The two colours are at least 40
        // apart in each channel, so one cannot pass for the other.
        EXPECT_NEAR(movie.GetRed(x, y), c[0], 12);
        EXPECT_NEAR(movie.GetGreen(x, y), c[1], 12);
        EXPECT_NEAR(movie.GetBlue(x, y), c[2], 12);
    }
}

TEST(PhotoAlbumFit, PhotosKeepTheirAspectRatioInTheBox)
{
    // The smaller of the two scale factors counts: 200/400 is 0.5 and 200/300 is 0.67, so 400x300
    // becomes 200x150.
    EXPECT_EQ(CDigiCamAlbumCreator::FitIntoBox({400, 300}, {200, 200}), wxSize(200, 150));
    EXPECT_EQ(CDigiCamAlbumCreator::FitIntoBox({300, 400}, {200, 200}), wxSize(150, 200));
    EXPECT_EQ(CDigiCamAlbumCreator::FitIntoBox({4000, 3000}, {520, 390}), wxSize(520, 390));
    // The 300x600 photo shrinks to 44x88, which leaves (88 - 44) / 2 = 22 columns on either side.
    // Columns 22 to 65 are the photo, black because a new wxImage is cleared, and the rest is the
    // white background.
    const wxImage icon = CDigicamFileListView::MakeIcon(wxImage(300, 600), {88, 88}, *wxWHITE);
    EXPECT_EQ(icon.GetSize(), wxSize(88, 88));
    EXPECT_EQ(icon.GetRed(21, 40), 255) << "a 22-pixel margin left";
    EXPECT_EQ(icon.GetRed(22, 40), 0);
    EXPECT_EQ(icon.GetRed(65, 40), 0);
    EXPECT_EQ(icon.GetRed(66, 40), 255) << "and right";
}

TEST_F(PhotoAlbumTest, WizardListsTheKindsTemplatesAndOrdersThePhotos)
{
    auto* wizard = new CDigiCamAlbumWizard(m_frame, "Photo Wizard", DigicamFolder());
    // The wizard itself has no kind yet, although its first page already offers "Album" as the
    // preselected one.
    EXPECT_EQ(wizard->GetAlbumKind(), "");
    EXPECT_EQ(wizard->GetViewTypePage()->GetAlbumKind(), "Album");
    wizard->GetViewTypePage()->ChooseKind(true);
    EXPECT_EQ(wizard->GetKindFolder(wizard->GetViewTypePage()->GetAlbumKind()), DigicamFolder() + "/slideshow");
    CDigicamTemplateListView* templates = wizard->GetTemplatePage()->GetList();
    templates->Fill(wizard->GetKindFolder("SlideShow"), true);
    ASSERT_EQ(templates->GetItemCount(), 2);
    EXPECT_EQ(templates->GetItemText(0), "Black Stage");
    // Filling the list selects nothing, and without a selection the template path is empty.
    EXPECT_EQ(wizard->GetTemplate(), "");
    templates->Select(1);
    EXPECT_EQ(wizard->GetTemplate(), DigicamFolder() + "/slideshow/doc/Paper.zofd");

    CSelectDigicamAlbumFilesPage* page = wizard->GetPhotoPage();
    // The scripted dialog answers the file choice from this list, so it has to be filled before
    // the Add button runs.
    m_dialogs->chosenFiles = Photos(3);
    m_dialogs->chosenFiles.Add(Broken("x.png"));
    page->RunButton(CSelectDigicamAlbumFilesPage::kAdd);
    EXPECT_EQ(m_log, (Log{"choose Select Image", ("message The file format is not supported.\n(Loading file <" +
                                                  Broken("x.png") + ">) (warning)")
                                                     .ToStdString()}));
    CDigicamFileListView* list = page->GetList();
    // Four files were chosen; the one that does not read is reported and not added, and the others
    // stay.
    ASSERT_EQ(page->GetPhotoCount(), 3);
    EXPECT_EQ(list->GetItemText(1).Strip(wxString::both), "p01") << "the name, between the margins it shows with";
    list->Select(1);
    // Swaps the selected photo with its left neighbour: p00, p01, p02 becomes p01, p00, p02. The
    // selection goes along to index 0, so the button can be pressed repeatedly on the same photo.
    page->RunButton(CSelectDigicamAlbumFilesPage::kMoveLeft);
    wxArrayString order;
    page->GetPhotos(order);
    ASSERT_EQ(order.size(), 3u);
    EXPECT_TRUE(order[0].EndsWith("p01.png"));
    EXPECT_TRUE(order[1].EndsWith("p00.png"));
    EXPECT_TRUE(list->IsSelected(0));
    // The events are sent by hand because the buttons' state is otherwise asked for in idle time.
    // With the selection at index 0, only a move to the right is possible.
    wxUpdateUIEvent left(CSelectDigicamAlbumFilesPage::kMoveLeft), right(CSelectDigicamAlbumFilesPage::kMoveRight);
    page->GetEventHandler()->ProcessEvent(left);
    page->GetEventHandler()->ProcessEvent(right);
    EXPECT_FALSE(left.GetEnabled());
    EXPECT_TRUE(right.GetEnabled());

    // Removing the first keeps the pictures of the others.
    list->Select(0, false);
    list->Select(0);
    page->RunButton(CSelectDigicamAlbumFilesPage::kRemove);
    ASSERT_EQ(list->GetItemCount(), 2);
    // The removed photo's picture leaves the image list too, so the remaining items' image numbers
    // must be shifted down; one still at 2 would point past the end.
    EXPECT_EQ(list->GetImageList(wxIMAGE_LIST_NORMAL)->GetImageCount(), 2);
    for (long i = 0; i < 2; ++i) {
        wxListItem item;
        item.SetId(i);
        // The list fills in just the fields named in the mask, so without this the image number
        // would not be fetched.
        item.SetMask(wxLIST_MASK_IMAGE);
        list->GetItem(item);
        EXPECT_GE(item.GetImage(), 0);
        EXPECT_LE(item.GetImage(), 1);
    }
    // Top-level windows are closed with Destroy rather than delete, so that events still pending
    // for them do not reach a freed object.
    wizard->Destroy();
}

}  // namespace
