// The thumbnail lists and the material browser over scratch folders: which
// pictures are listed, where their data files lie, tab and category
// captions, and what activating or dragging a material sends.
#include "view/StageDrop.h"
#include "dialogs/MaterialBrowser.h"
#include "foundation/base/CommandIds.h"
#include "foundation/base/FileNames.h"
#include "tests/foundation/GuiTestSupport.h"
#include "tests/foundation/TempDir.h"
#include "tests/support/hostile_files.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/imaglist.h>

#include <glib-object.h>

#include <dlfcn.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <utility>

namespace
{

void WriteFile(const wxString& path, const wxString& text)
{
    wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxFFile(path, "wb").Write(text);
}

void WritePicture(const wxString& path)
{
    wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxImage image(20, 10);
    image.SetRGB(wxRect(0, 0, 20, 10), 200, 40, 40);
    ASSERT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_PNG));
}

// Catches the add-material command the list sends to its parent.
class CRecordingPanel : public wxPanel
{
public:
    explicit CRecordingPanel(wxWindow* parent) : wxPanel(parent)
    {
        Bind(wxEVT_MENU, [this](wxCommandEvent& e) {
            ids.push_back(e.GetId());
            kinds.push_back(e.GetInt());
            paths.push_back(e.GetString());
        });
    }
    std::vector<int> ids;
    std::vector<int> kinds;
    std::vector<wxString> paths;
};

// Whether the tab's caption shows whole: the toolkit's label of the tab
// draws its text without an ellipsis. Empty when there is no such label.
std::optional<bool> TabCaptionWhole(wxNotebook& notebook, size_t tab)
{
    using FWidget = GtkWidget* (*)(GtkWidget*, GtkWidget*);
    using FChildren = GList* (*)(GtkWidget*);
    using FLayout = void* (*)(GtkWidget*);
    using FEllipsized = int (*)(void*);
    const auto tabLabel = reinterpret_cast<FWidget>(dlsym(RTLD_DEFAULT, "gtk_notebook_get_tab_label"));
    const auto childrenOf = reinterpret_cast<FChildren>(dlsym(RTLD_DEFAULT, "gtk_container_get_children"));
    const auto layoutOf = reinterpret_cast<FLayout>(dlsym(RTLD_DEFAULT, "gtk_label_get_layout"));
    const auto ellipsized = reinterpret_cast<FEllipsized>(dlsym(RTLD_DEFAULT, "pango_layout_is_ellipsized"));
    const GType labelType = g_type_from_name("GtkLabel");
    if (!tabLabel || !childrenOf || !layoutOf || !ellipsized || !labelType)
        return std::nullopt;
    GtkWidget* box = tabLabel(notebook.GetHandle(), notebook.GetPage(tab)->GetHandle());
    std::optional<bool> whole;
    GList* children = box ? childrenOf(box) : nullptr;
    for (GList* child = children; child; child = child->next)
        if (G_TYPE_CHECK_INSTANCE_TYPE(child->data, labelType))
            whole = !ellipsized(layoutOf(static_cast<GtkWidget*>(child->data)));
    g_list_free(children);
    return whole;
}

class MaterialBrowserTest : public qztest::CFrameTest
{
protected:
    wxString Path(const wxString& relative) const { return m_dir.Path() + "/" + relative; }
    // A shown notebook of two material folders, "Clip Art" and "Backgrounds".
    CMaterialBigCategoryTab* ShowTwoTabs()
    {
        WriteFile(Path("m/1/title.txt"), "Clip Art\n");
        WriteFile(Path("m/2/title.txt"), "Backgrounds\nbackground\n");
        auto* list = new CMaterialListView(m_frame, wxSize(-1, -1), "listCtrl");
        auto* tabs = new CMaterialBigCategoryTab(m_frame, list, "notebook", Path("m/"));
        list->SetSize(400, 0, 300, 300);
        tabs->SetSize(200, 300);
        m_frame->SetSize(800, 400);
        m_frame->Show();
        return tabs;
    }
    CScratchDir m_dir;
};

TEST_F(MaterialBrowserTest, ThumbnailsArePicturesThatLoadAndStandForTheirDataFiles)
{
    WritePicture(Path("art/cats/thumbnail/CAT.PNG"));
    WriteFile(Path("art/cats/thumbnail/notes.txt"), "x");
    WriteFile(Path("art/cats/thumbnail/broken.jpg"), "not a jpeg");
    // Headers that declare impossible sizes: left out, and no check of the
    // toolkit fails on them.
    for (const auto& [name, bytes] : {std::pair<const char*, hostile::Bytes>{"w0.bmp", hostile::Bmp(0, 1)},
                                      {"wmin.bmp", hostile::Bmp(-0x80000000ll, 1)},
                                      {"w0.png", hostile::Png(0, 1)},
                                      {"w0.gif", hostile::Gif(0, 1)}})
        wxFFile(Path("art/cats/thumbnail/") + name, "wb").Write(bytes.data(), bytes.size());
    WritePicture(Path("art/Cartoon Movie/thumbnail/cat.png"));
    WritePicture(Path("art/movies/thumbnail/cat.png"));
    auto* list = new CMaterialListView(m_frame, wxSize(0, 0), "listCtrl");
    EXPECT_EQ(list->GetIconSize(), wxSize(48, 48));
    list->Fill(Path("art/cats"), false);
    ASSERT_EQ(list->GetItemCount(), 1) << "the capital extension counts; text and a damaged picture do not";
    EXPECT_EQ(list->GetItemPath(0), Path("art/cats/image/CAT.PNG"));
    EXPECT_EQ(list->GetItemText(0), "");
    ASSERT_NE(list->GetImageList(wxIMAGE_LIST_NORMAL), nullptr);
    int w = 0, h = 0;
    list->GetImageList(wxIMAGE_LIST_NORMAL)->GetSize(0, w, h);
    EXPECT_EQ(wxSize(w, h), wxSize(48, 48)) << "scaled to the icon size whatever its own";
    EXPECT_EQ(list->GetItemPath(1), "");

    list->Fill(Path("art/Cartoon Movie"), false);
    ASSERT_EQ(list->GetItemCount(), 1) << "a second fill replaces the first";
    EXPECT_EQ(list->GetItemPath(0), Path("art/Cartoon Movie/image/cat.zofc"));
    list->Fill(Path("art/movies"), true);
    EXPECT_EQ(list->GetItemPath(0), Path("art/movies/image/cat.png")) << "movies does not end with movie";
    EXPECT_EQ(list->GetItemText(0), "cat");
    list->Clear();
    list->Clear();
    EXPECT_EQ(list->GetItemCount(), 0);
    EXPECT_EQ(list->GetImageList(wxIMAGE_LIST_NORMAL), nullptr);
    list->Fill(Path("art/missing"), false);
    EXPECT_EQ(list->GetItemCount(), 0);

    CDigicamTemplateListView album("listCtrl", wxSize(88, 88), m_frame, wxSize(520, 220));
    album.Fill(Path("art/cats"), true);
    EXPECT_EQ(album.GetItemPath(0), Path("art/cats/doc/CAT.zofd"));
}

// A template whose name is not UTF-8 (a Latin-1 "caf\xE9") is listed under
// its name with the stray byte shown as the replacement character, as the
// program shows such names everywhere, and its path still names the file.
TEST_F(MaterialBrowserTest, ANameThatIsNotUtf8ShowsTheReplacementCharacter)
{
    zowx::UseByteExactFileNames();
    WritePicture(Path("art/movies/thumbnail/plain.png"));
    const std::string folder(Path("art/movies/thumbnail").fn_str());
    const std::string latin1 = folder + "/caf\xE9.png";
    ASSERT_EQ(::link((folder + "/plain.png").c_str(), latin1.c_str()), 0);
    auto* list = new CMaterialListView(m_frame, wxSize(0, 0), "listCtrl");
    list->Fill(Path("art/movies"), true);
    ASSERT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(list->GetItemText(0), wxString::FromUTF8("caf\xEF\xBF\xBD"));
    EXPECT_EQ(list->GetItemText(1), "plain");
    EXPECT_EQ(std::string(list->GetItemPath(0).fn_str()),
              std::string(Path("art/movies/image").fn_str()) + "/caf\xE9.png");
}

TEST_F(MaterialBrowserTest, TabsAndCategoriesTakeTheirCaptionsAndTheBackgroundMark)
{
    // Three tabs; the first and third without title.txt.
    WritePicture(Path("m/a/shapes/thumbnail/box.png"));
    WriteFile(Path("m/a/shapes/title.txt"), "Boxes\n");
    WritePicture(Path("m/a/signs/thumbnail/star.png"));
    WriteFile(Path("m/b/title.txt"), "Skies\nBackGround\n");
    WritePicture(Path("m/b/day/thumbnail/day.png"));
    WriteFile(Path("m/b/day/title.txt"), "\n");
    wxFileName::Mkdir(Path("m/c"));
    auto* panel = new CRecordingPanel(m_frame);
    auto* list = new CMaterialListView(panel, wxSize(-1, -1), "listCtrl");
    auto* tabs = new CMaterialBigCategoryTab(panel, list, "notebook", Path("m/"));
    EXPECT_EQ(tabs->GetId(), 10002);
    ASSERT_EQ(tabs->GetPageCount(), 3u);
    EXPECT_EQ(tabs->GetPageText(0), "Category0");
    EXPECT_EQ(tabs->GetPageText(1), "Skies");
    EXPECT_EQ(tabs->GetPageText(2), "Category1");
    EXPECT_FALSE(tabs->GetTabs()[0].background);
    EXPECT_TRUE(tabs->GetTabs()[1].background);

    CMaterialCategoryListView* categories = tabs->GetCategoryList();
    ASSERT_EQ(categories->GetItemCount(), 2);
    EXPECT_EQ(categories->GetItemText(0), "Boxes");
    EXPECT_EQ(categories->GetItemText(1), "Category") << "no title.txt";
    EXPECT_EQ(categories->GetHighlighted(), 0);
    EXPECT_EQ(categories->GetItemTextColour(0), *wxWHITE);
    ASSERT_EQ(list->GetItemCount(), 1) << "the first category is shown";
    EXPECT_EQ(list->GetItemPath(0), Path("m/a/shapes/image/box.png"));
    EXPECT_EQ(list->GetMaterialKind(), 0);

    categories->ShowCategory(1);
    EXPECT_EQ(list->GetItemPath(0), Path("m/a/signs/image/star.png"));
    EXPECT_EQ(categories->GetItemTextColour(0), *wxBLACK);
    list->Clear();
    categories->ShowCategory(1);
    EXPECT_EQ(list->GetItemCount(), 0) << "the category already shown is not read again";

    tabs->SetSelection(1);
    wxYield();
    ASSERT_EQ(categories->GetItemCount(), 1);
    EXPECT_EQ(categories->GetItemText(0), "") << "an empty first line is an empty caption";
    EXPECT_EQ(list->GetMaterialKind(), 1);
    ASSERT_EQ(list->GetItemCount(), 1);

    // Activating sends the add-material command to the parent; a drag
    // carries the file and the kind.
    list->AddMaterial(0);
    ASSERT_EQ(panel->ids.size(), 1u);
    EXPECT_EQ(panel->ids[0], ID_ADD_MATERIAL_ITEM);
    EXPECT_EQ(panel->kinds[0], 1);
    EXPECT_EQ(panel->paths[0], Path("m/b/day/image/day.png"));
    list->AddMaterial(5);
    EXPECT_EQ(panel->ids.size(), 1u) << "no material there";
    const std::unique_ptr<CMyFileDataObject> drag(list->MakeDragData(0));
    ASSERT_NE(drag, nullptr);
    EXPECT_EQ(drag->GetKind(), CMyFileDataObject::kMaterialFiles);
    EXPECT_EQ(drag->GetMode(), 1);
    ASSERT_EQ(drag->GetFilenames().size(), 1u);
    EXPECT_EQ(drag->GetFilenames()[0], Path("m/b/day/image/day.png"));
    EXPECT_EQ(list->MakeDragData(3), nullptr);

    tabs->SetSelection(2);
    wxYield();
    EXPECT_EQ(categories->GetItemCount(), 0);
    EXPECT_EQ(list->GetItemCount(), 0);
}

// The program's own two tabs in a material column of the main window's
// width: both captions show whole; a column too narrow for them shortens
// them rather than cutting the notebook.
TEST_F(MaterialBrowserTest, TabCaptionsShowWholeWhenTheColumnHasRoomForThem)
{
    const struct
    {
        int columnWidth;
        bool whole;
    } cases[] = {{200, true}, {320, true}, {60, false}, {200, true}};
    CMaterialBigCategoryTab* tabs = ShowTwoTabs();
    for (const auto& c : cases) {
        // As the main window's sizers do: never less than the notebook's least width.
        tabs->SetSize(std::max(c.columnWidth, tabs->GetMinSize().x), 300);
        for (int i = 0; i < 20; ++i) {
            wxTheApp->Yield(true);
            wxMilliSleep(5);
        }
        ASSERT_EQ(tabs->GetPageCount(), 2u);
        for (size_t tab = 0; tab < 2; ++tab) {
            const std::optional<bool> whole = TabCaptionWhole(*tabs, tab);
            ASSERT_TRUE(whole.has_value());
            if (c.whole) {
                EXPECT_TRUE(*whole) << tabs->GetPageText(tab) << " cut in a column " << c.columnWidth << " wide";
            }
        }
    }
}

// Dragging the material column through narrow and wide widths, each taken
// in turn before the toolkit catches up, lays the tabs out at every width
// without a complaint from the toolkit: in the caption font the tabs were
// filled with, and in a larger one taken since.
TEST_F(MaterialBrowserTest, ResizingTheColumnThroughNarrowAndWideWidthsLaysTheTabsOut)
{
    CMaterialBigCategoryTab* tabs = ShowTwoTabs();
    const int widths[] = {320, 60, 250, 100, 200, 61, 400, 150, 320, 60, 300, 80, 200};
    const auto letLayOut = [](int rounds) {
        for (int i = 0; i < rounds; ++i) {
            wxTheApp->Yield(true);
            wxMilliSleep(2);
        }
    };
    for (const bool largerFont : {false, true}) {
        if (largerFont) {
            wxFont font = tabs->GetFont();
            font.SetPointSize(font.GetPointSize() * 2);
            tabs->SetFont(font);
            letLayOut(10);
        }
        // The first round lets the toolkit lay out between widths, the
        // second takes them in quick succession.
        for (const int rounds : {10, 1}) {
            for (const int width : widths) {
                // As the main window's sizers do: never less than the notebook's least width.
                tabs->SetSize(std::max(width, tabs->GetMinSize().x), 300);
                letLayOut(rounds);
            }
        }
        letLayOut(20);
        ASSERT_EQ(tabs->GetPageCount(), 2u);
        // Wide enough for the captions whole, they show whole.
        tabs->SetSize(std::max(800, tabs->GetMinSize().x), 300);
        letLayOut(20);
        for (size_t tab = 0; tab < 2; ++tab) {
            const std::optional<bool> whole = TabCaptionWhole(*tabs, tab);
            ASSERT_TRUE(whole.has_value());
            EXPECT_TRUE(*whole) << tabs->GetPageText(tab) << (largerFont ? " in the larger font" : "");
        }
    }
}

TEST_F(MaterialBrowserTest, NoMaterialFolderNoTabs)
{
    auto* list = new CMaterialListView(m_frame, wxSize(-1, -1), "listCtrl");
    auto* tabs = new CMaterialBigCategoryTab(m_frame, list, "notebook", wxString());
    EXPECT_EQ(tabs->GetPageCount(), 0u);
    EXPECT_EQ(list->GetItemCount(), 0);
}

}  // namespace
