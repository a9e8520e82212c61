// Writes the content that ships beside the program into the folder given on
// the command line:
//   material/  tabs of clip-art categories (shapes drawn through the model and
//              rendered by the engine) and a background tab of gradients;
//   template/  template documents (.zoft) with a thumbnail of their first page;
//   digicam/   photo-album ("album") and slide-show ("slideshow") templates
//              (.zofd) whose items carry the album markers in their titles.
// Everything is small so that the build step stays quick.
#include "view/document/AtomicFileWrite.h"
#include "view/NewItemRules.h"
#include "commands/ZoFlashDocument.h"
#include "engine/PageImage.h"
#include "foundation/base/CommandIds.h"
#include "foundation/base/UiStrings.h"
#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/items/ZoItemClasses.h"
#include "resources/DrawingToolStart.h"

#include <wx/docview.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace
{
// Sizes are in pixels and equal page units, because Render makes the image exactly as large as the
// page.
constexpr int kMaterialSide = 128;
constexpr int kMaterialThumb = 48;
constexpr int kTemplateThumb = 88;
constexpr int kBackgroundWidth = 320;
constexpr int kBackgroundHeight = 240;
constexpr int kAlbumWidth = 640;
constexpr int kAlbumHeight = 480;
constexpr int kSlideFrames = 48;

// Packed 0xAABBGGRR colours.
constexpr int Rgb(int r, int g, int b)
{
    // The parts are joined as unsigned numbers because 0xFF000000 does not fit a signed int; the
    // final cast makes the result negative. Rgb(230, 60, 50) gives 0xFF323CE6, with red in the
    // lowest byte. Arguments have to stay within 0 to 255, or they spill into the next channel.
    // The top byte is fixed at FF, so colours made here are opaque.
    return static_cast<int>(0xFF000000u | static_cast<unsigned>(b) << 16 | static_cast<unsigned>(g) << 8 |
                            static_cast<unsigned>(r));
}

// Cleared by MakeFolder and Report and never set back to true. A failed folder or file therefore
// does not stop the run, but main still returns 1 at the end.
bool g_ok = true;

// Puts one separator between the parts without looking at them, so the first part should not end
// in a separator already.
wxString Join(const wxString& a, const wxString& b)
{
    return a + wxFileName::GetPathSeparator() + b;
}

// With wxPATH_MKDIR_FULL missing parents are made too and an existing folder counts as success.
// That lets the program run again over its own output, and lets several templates ask for the same
// folder.
bool MakeFolder(const wxString& path)
{
    if (wxFileName::Mkdir(path, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
        return true;
    std::fprintf(stderr, "cannot make %s\n", path.utf8_str().data());
    // The assignment is also the result: it records the failure for main and hands false to the
    // caller, which then skips what belongs in the folder.
    return g_ok = false;
}

void Report(bool written, const wxString& path)
{
    if (!written) {
        std::fprintf(stderr, "cannot write %s\n", path.utf8_str().data());
        g_ok = false;
    }
}

void WriteText(const wxString& path, const wxString& text)
{
    // The UTF-8 bytes are held here so that they outlive the callback that writes them. The length
    // is counted in bytes, which differs from the number of characters as soon as the text leaves
    // ASCII.
    const wxScopedCharBuffer bytes = text.utf8_str();
    Report(WriteFileAtomically(path,
                               [&](wxOutputStream& out) {
                                   out.Write(bytes.data(), bytes.length());
                                   return out.IsOk();
                               }) == EFileWriteResult::kWritten,
           path);
}

// Needs the PNG handler that main registers at its start. PNG keeps the alpha channel, so clip art
// rendered with a transparent background stays transparent in the file.
void WritePng(const wxString& path, const wxImage& image)
{
    Report(WriteFileAtomically(path, [&](wxOutputStream& out) { return image.SaveFile(out, wxBITMAP_TYPE_PNG); }) ==
               EFileWriteResult::kWritten,
           path);
}

// A one-page document of the size, already linked.
std::shared_ptr<CZoDocRoot> NewRoot(int width, int height)
{
    auto root = CZoDocRoot::Create();
    // Callers take page 0 from the returned root at once, so this call has to leave a first page
    // behind. Further pages must be appended.
    root->InitAsNew();
    root->SetInt(NPropId::kPageWidth, width);
    root->SetInt(NPropId::kPageHeight, height);
    return root;
}

// x and y are the centre of the shape, not its corner: a rectangle that fills a 550 by 400 page
// stands at 275, 200. The command has to be one that makes a CZoGeometryItem. Because new items go
// in front, callers add the background first and the details after it.
std::shared_ptr<CZoItem> AddShape(const std::shared_ptr<CZoDocRoot>& root, const std::shared_ptr<CZoPage>& page,
                                  int command, double x, double y, double w, double h, int fill, int edge,
                                  const wxString& title = wxString())
{
    auto item = std::dynamic_pointer_cast<CZoGeometryItem>(CreateShapeItemOfCommand(command));
    item->SetCenter(IZoGeometry::TPoint(x, y));
    item->SetSize(IZoGeometry::TPoint(w, h));
    // Items that do not own two colours keep what they were created with; fill and edge are then
    // ignored.
    if (auto* colours = dynamic_cast<CZoColorOwner*>(item.get()))
        colours->SetTwoColors(fill, edge);
    InitNewItemLifeTime(root, *page, *item);
    if (!title.empty())
        item->SetString(NPropId::kTitle, title);
    // Item 0 is drawn in front: each new item goes in front of the others.
    page->InsertItem(0, item);
    return item;
}

wxImage Render(const std::shared_ptr<CZoDocRoot>& root, int pageIndex, bool transparent)
{
    // Items and pages were added since NewRoot, so the links to the root are renewed before the
    // engine walks the document.
    root->LinkChildrenToRoot();
    wxImage image;
    const int w = root->GetInt(NPropId::kPageWidth);
    const int h = root->GetInt(NPropId::kPageHeight);
    NImageBuilder::RenderPageToImage(image, root, zowx::geom::CPointF(w, h), transparent, 0, 0, root,
                                     root->GetPage(pageIndex), 0, false);
    return image;
}

void SaveDocument(const std::shared_ptr<CZoDocRoot>& root, const wxString& path)
{
    // Linked here as well, so that saving does not depend on Render having been called before.
    root->LinkChildrenToRoot();
    CZoFlashDocument document;
    document.SetDocRoot(root);
    Report(WriteFileAtomically(path, [&](wxOutputStream& out) { return document.SaveToStream(out); }) ==
               EFileWriteResult::kWritten,
           path);
}

// ---- material

struct SShape
{
    // Base name of both the picture and its thumbnail; the two files differ in folder and size,
    // not in name.
    const char* name;
    int command;
    int fill;
    int edge;
    // Width as a share of the height. With 0.4 the green bar is 102.4 high and 40.96 wide; with
    // 1.0 a shape is as wide as it is high.
    double widthShare;
};

void WriteShapeMaterial(const wxString& category, const SShape& shape)
{
    auto root = NewRoot(kMaterialSide, kMaterialSide);
    // Four fifths of the page: 102.4 of 128 pixels. That leaves 12.8 pixels free above and below,
    // where the edge line and smoothing have room.
    const double side = kMaterialSide * 0.8;
    AddShape(root, root->GetPage(0), shape.command, kMaterialSide / 2.0, kMaterialSide / 2.0, side * shape.widthShare,
             side, shape.fill, shape.edge);
    // Rendered with transparency, unlike the template thumbnails, so that the clip art has no page
    // colour behind it.
    const wxImage picture = Render(root, 0, true);
    WritePng(Join(Join(category, UiStrings::kImageFolder), shape.name + wxString(".png")), picture);
    WritePng(Join(Join(category, UiStrings::kThumbnailFolder), shape.name + wxString(".png")),
             picture.Scale(kMaterialThumb, kMaterialThumb, wxIMAGE_QUALITY_HIGH));
}

// Makes the folders, then the title, and calls fill last, since fill writes straight into the
// image and thumbnail folders. If a folder cannot be made the category is skipped and the caller
// goes on with the next one.
void WriteCategory(const wxString& tab, const wxString& folder, const wxString& caption,
                   const std::function<void(const wxString&)>& fill)
{
    const wxString category = Join(tab, folder);
    if (!MakeFolder(Join(category, UiStrings::kImageFolder)) ||
        !MakeFolder(Join(category, UiStrings::kThumbnailFolder)))
        return;
    WriteText(Join(category, "title.txt"), caption + "\n");
    fill(category);
}

// Blends from the top colour to the bottom colour by t, which stays within 0 to 1. Without rings t
// is 0 in the first row and exactly 1 in the last, which is why the divisor is height - 1; the
// height must be at least 2.
wxImage Gradient(int width, int height, const wxColour& top, const wxColour& bottom, int rings)
{
    wxImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            double t = static_cast<double>(y) / (height - 1);
            if (rings > 0) {
                const double dx = x - width / 2.0;
                const double dy = y - height / 2.0;
                // With rings, t follows a sine wave of the distance from the centre. The value
                // sets the density and not the number of circles: 3 gives sin(0.15 * distance),
                // one wave about every 42 pixels, so nearly five waves fit in the 200 pixels from
                // centre to corner of a 320 by 240 picture.
                t = 0.5 + 0.5 * std::sin(std::sqrt(dx * dx + dy * dy) * rings * 0.05);
            }
            // The difference is taken as int, so it may be negative when the bottom colour is
            // darker. From 90 to 220 at t = 0.5 the result is 155; fractions are cut off.
            auto mix = [t](unsigned char a, unsigned char b) { return static_cast<unsigned char>(a + (b - a) * t); };
            image.SetRGB(x, y, mix(top.Red(), bottom.Red()), mix(top.Green(), bottom.Green()),
                         mix(top.Blue(), bottom.Blue()));
        }
    return image;
}

void WriteMaterial(const wxString& out)
{
    const wxString material = Join(out, UiStrings::kMaterialFolder);
    const wxString clipArt = Join(material, "1_clipart");
    const wxString backgrounds = Join(material, "2_backgrounds");
    // The tab folders are needed before the categories are written, because their title files come
    // first.
    if (!MakeFolder(clipArt) || !MakeFolder(backgrounds))
        return;
    WriteText(Join(clipArt, "title.txt"), "Clip Art\n");
    // This title file has a second line after the caption; the one of the clip-art tab holds the
    // caption alone.
    WriteText(Join(backgrounds, "title.txt"), "Backgrounds\nbackground\n");

    const SShape shapes[] = {
        {"red_square", ID_ADD_RECTANGLE, Rgb(230, 60, 50), Rgb(120, 20, 20), 1.0},
        {"blue_circle", ID_ADD_CIRCLE, Rgb(40, 110, 230), Rgb(10, 40, 120), 1.0},
        {"green_bar", ID_ADD_RECTANGLE, Rgb(60, 180, 80), Rgb(20, 90, 30), 0.4},
        {"orange_oval", ID_ADD_CIRCLE, Rgb(250, 150, 30), Rgb(140, 70, 10), 0.6},
    };
    const SShape signs[] = {
        {"gold_star", ID_ADD_STAR, Rgb(250, 200, 30), Rgb(150, 100, 0), 1.0},
        {"purple_polygon", ID_ADD_POLYGON, Rgb(150, 70, 200), Rgb(70, 20, 100), 1.0},
        {"teal_star", ID_ADD_STAR, Rgb(30, 180, 180), Rgb(10, 90, 90), 1.0},
    };
    // The shapes are captured by reference, which is fine because WriteCategory calls the function
    // before it returns.
    WriteCategory(clipArt, "1_shapes", "Shapes", [&](const wxString& category) {
        for (const SShape& shape : shapes)
            WriteShapeMaterial(category, shape);
    });
    WriteCategory(clipArt, "2_signs", "Signs", [&](const wxString& category) {
        for (const SShape& shape : signs)
            WriteShapeMaterial(category, shape);
    });
    WriteCategory(backgrounds, "1_skies", "Skies", [&](const wxString& category) {
        struct SSky
        {
            // The names contain a dot of their own and become day.f.png and so on. The extension
            // is appended as text; setting it through a file name class would replace the part
            // after the dot.
            const char* name;
            wxColour top, bottom;
            // 0 gives a plain vertical gradient, a larger number the waves around the centre.
            int rings;
        };
        const SSky skies[] = {{"day.f", wxColour(90, 160, 240), wxColour(220, 240, 255), 0},
                              {"dusk.f", wxColour(40, 30, 90), wxColour(250, 140, 70), 0},
                              {"ripples.t", wxColour(200, 230, 250), wxColour(120, 180, 230), 3}};
        for (const SSky& sky : skies) {
            const wxImage picture = Gradient(kBackgroundWidth, kBackgroundHeight, sky.top, sky.bottom, sky.rings);
            WritePng(Join(Join(category, UiStrings::kImageFolder), sky.name + wxString(".png")), picture);
            WritePng(Join(Join(category, UiStrings::kThumbnailFolder), sky.name + wxString(".png")),
                     picture.Scale(kMaterialThumb, kMaterialThumb, wxIMAGE_QUALITY_HIGH));
        }
    });
}

// ---- templates

void WriteThumbnailAndDocument(const wxString& folder, const wxString& name, const wxString& extension,
                               const std::shared_ptr<CZoDocRoot>& root)
{
    // Both folders are made before anything is written, so a template whose folders are missing
    // leaves neither a lone thumbnail nor a lone document.
    if (!MakeFolder(Join(folder, UiStrings::kDocFolder)) || !MakeFolder(Join(folder, UiStrings::kThumbnailFolder)))
        return;
    const wxImage first = Render(root, 0, false);
    // The thumbnail is a square of 88 pixels whatever the proportions of the page are, so a 468 by
    // 60 banner is scaled differently in the two directions.
    WritePng(Join(Join(folder, UiStrings::kThumbnailFolder), name + ".png"),
             first.Scale(kTemplateThumb, kTemplateThumb, wxIMAGE_QUALITY_HIGH));
    SaveDocument(root, Join(Join(folder, UiStrings::kDocFolder), name + "." + extension));
}

void WriteTemplates(const wxString& out)
{
    const wxString folder = Join(out, UiStrings::kTemplateFolder);
    {
        auto root = NewRoot(468, 60);
        const auto page = root->GetPage(0);
        // The background is centred at half the page size and added first, which keeps it behind
        // the star and the bar.
        AddShape(root, page, ID_ADD_RECTANGLE, 234, 30, 468, 60, Rgb(30, 60, 120), Rgb(30, 60, 120));
        AddShape(root, page, ID_ADD_STAR, 40, 30, 44, 44, Rgb(250, 210, 40), Rgb(160, 110, 0));
        AddShape(root, page, ID_ADD_RECTANGLE, 300, 30, 260, 30, Rgb(240, 240, 250), Rgb(200, 200, 220));
        WriteThumbnailAndDocument(folder, "Banner", UiStrings::kTemplateExtension, root);
    }
    {
        auto root = NewRoot(400, 300);
        const auto page = root->GetPage(0);
        AddShape(root, page, ID_ADD_RECTANGLE, 200, 150, 400, 300, Rgb(255, 245, 225), Rgb(255, 245, 225));
        AddShape(root, page, ID_ADD_CIRCLE, 110, 120, 120, 120, Rgb(230, 70, 90), Rgb(140, 30, 50));
        AddShape(root, page, ID_ADD_CIRCLE, 290, 180, 90, 90, Rgb(90, 180, 230), Rgb(30, 90, 140));
        AddShape(root, page, ID_ADD_RECTANGLE, 200, 270, 300, 24, Rgb(120, 90, 60), Rgb(80, 60, 40));
        WriteThumbnailAndDocument(folder, "Greeting Card", UiStrings::kTemplateExtension, root);
    }
    {
        auto root = NewRoot(550, 400);
        const int colours[] = {Rgb(60, 130, 90), Rgb(70, 90, 160), Rgb(160, 80, 60)};
        for (int i = 0; i < 3; ++i) {
            // The first page came with the root, so pages are created from the second round on.
            // Each is appended before NewPageId is called for it, and GetPage(i) below relies on
            // that append.
            if (i > 0) {
                auto page = CZoPage::Create();
                page->InitAsNew();
                root->AppendPage(page);
                root->NewPageId(page);
            }
            const auto page = root->GetPage(i);
            AddShape(root, page, ID_ADD_RECTANGLE, 275, 200, 550, 400, Rgb(245, 245, 245), Rgb(245, 245, 245));
            // A band 60 high centred at 30 covers the page from its top edge down to 60.
            AddShape(root, page, ID_ADD_RECTANGLE, 275, 30, 550, 60, colours[i], colours[i]);
            // The polygon moves right from page to page: its centre is at 80, 270 and 460, and the
            // last one ends at 510 of 550.
            AddShape(root, page, ID_ADD_POLYGON, 80 + 190 * i, 220, 100, 100, colours[i], Rgb(40, 40, 40));
        }
        WriteThumbnailAndDocument(folder, "Three Slides", UiStrings::kTemplateExtension, root);
    }
}

// ---- photo albums

// A grey picture with a frame, standing where a photo goes.
wxImage PlaceholderPicture(int width, int height)
{
    wxImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The frame is 3 pixels wide on each side. In the 8 by 8 picture of the slide show
            // this leaves a lighter middle of 2 by 2 pixels.
            const bool frame = x < 3 || y < 3 || x >= width - 3 || y >= height - 3;
            const unsigned char v = frame ? 90 : 190;
            image.SetRGB(x, y, v, v, v);
        }
    return image;
}

// Width and height reach the item through the pixels of its picture; no size is set separately. x
// and y are the centre, as in AddShape.
std::shared_ptr<CZoImageItem> AddPicture(const std::shared_ptr<CZoDocRoot>& root, const std::shared_ptr<CZoPage>& page,
                                         double x, double y, int w, int h, const wxString& title)
{
    auto item = CZoImageItem::Create();
    item->SetImage(PlaceholderPicture(w, h));
    item->SetCenter(IZoGeometry::TPoint(x, y));
    InitNewItemLifeTime(root, *page, *item);
    item->SetString(NPropId::kTitle, title);
    // Item 0 is drawn in front: each new item goes in front of the others.
    page->InsertItem(0, item);
    return item;
}

// Appends the page before asking the root for its id; the new page becomes the last one.
std::shared_ptr<CZoPage> NewPage(const std::shared_ptr<CZoDocRoot>& root)
{
    auto page = CZoPage::Create();
    page->InitAsNew();
    root->AppendPage(page);
    root->NewPageId(page);
    return page;
}

// The title of each button is a marker followed by a plain word, so the marker has to stay at the
// front. The buttons share a row centred at y = 450 and are added last, in front of the paper. The
// top button is left out on the index page, which is itself the index.
void AddButtons(const std::shared_ptr<CZoDocRoot>& root, const std::shared_ptr<CZoPage>& page, int colour, bool top)
{
    AddShape(root, page, ID_ADD_POLYGON, 40, kAlbumHeight - 30, 40, 40, colour, Rgb(30, 30, 30),
             UiStrings::kAlbumMarkerPrev + "back");
    AddShape(root, page, ID_ADD_POLYGON, kAlbumWidth - 40, kAlbumHeight - 30, 40, 40, colour, Rgb(30, 30, 30),
             UiStrings::kAlbumMarkerNext + "forward");
    if (top)
        AddShape(root, page, ID_ADD_RECTANGLE, kAlbumWidth / 2.0, kAlbumHeight - 30, 60, 30, colour, Rgb(30, 30, 30),
                 UiStrings::kAlbumMarkerTop + "index");
}

void WriteAlbum(const wxString& folder, const wxString& name, int paper, int accent)
{
    auto root = NewRoot(kAlbumWidth, kAlbumHeight);
    // Page 0 is the index and the page appended later holds the photo. The thumbnails stand at x =
    // 120, 320, 520 and y = 120, 300, found by remainder and whole division: i = 4 lands at 320,
    // 300. The lower row ends at 366, clear of the buttons that begin at 430.
    const auto index = root->GetPage(0);
    AddShape(root, index, ID_ADD_RECTANGLE, kAlbumWidth / 2.0, kAlbumHeight / 2.0, kAlbumWidth, kAlbumHeight, paper,
             paper);
    // Six thumbnails in two rows; the album fills them from the last item,
    // which is the first one added.
    for (int i = 0; i < 6; ++i)
        AddPicture(root, index, 120 + 200 * (i % 3), 120 + 180 * (i / 3), 176, 132,
                   UiStrings::kAlbumMarkerImage + wxString::Format("%d", i + 1));
    AddButtons(root, index, accent, false);
    const auto photo = NewPage(root);
    AddShape(root, photo, ID_ADD_RECTANGLE, kAlbumWidth / 2.0, kAlbumHeight / 2.0, kAlbumWidth, kAlbumHeight, paper,
             paper);
    // Centred at 210 with a height of 390, the photo covers 15 to 405 and stays above the buttons.
    AddPicture(root, photo, kAlbumWidth / 2.0, 210, 520, 390, UiStrings::kAlbumMarkerImage + "photo");
    AddButtons(root, photo, accent, true);
    WriteThumbnailAndDocument(folder, name, UiStrings::kAlbumTemplateExtension, root);
}

void WriteSlideshow(const wxString& folder, const wxString& name, int paper)
{
    auto root = NewRoot(kAlbumWidth, kAlbumHeight);
    const auto page = root->GetPage(0);
    AddShape(root, page, ID_ADD_RECTANGLE, kAlbumWidth / 2.0, kAlbumHeight / 2.0, kAlbumWidth, kAlbumHeight, paper,
             paper);
    auto slot =
        AddPicture(root, page, kAlbumWidth / 2.0, kAlbumHeight / 2.0, 560, 420, UiStrings::kAlbumMarkerImage + "slide");
    // Set after AddPicture, because InitNewItemLifeTime runs inside it and would otherwise have
    // the last word on the life time.
    slot->SetInt(NPropId::kFrameCount, kSlideFrames);
    // A tiny picture that is there for its marker. It covers 6 to 14 in both directions, outside
    // the slide, which begins at 40, 30, and it lasts as many frames as the slide.
    auto interval = AddPicture(root, page, 10, 10, 8, 8, UiStrings::kAlbumMarkerImageInterval + "pace");
    interval->SetInt(NPropId::kFrameCount, kSlideFrames);
    WriteThumbnailAndDocument(folder, name, UiStrings::kAlbumTemplateExtension, root);
}

void WriteDigicam(const wxString& out)
{
    const wxString digicam = Join(out, UiStrings::kDigicamFolder);
    WriteAlbum(Join(digicam, UiStrings::kAlbumFolder), "Linen", Rgb(240, 235, 220), Rgb(180, 90, 60));
    WriteAlbum(Join(digicam, UiStrings::kAlbumFolder), "Night", Rgb(30, 35, 50), Rgb(90, 160, 230));
    WriteSlideshow(Join(digicam, UiStrings::kSlideshowFolder), "Black Stage", Rgb(10, 10, 10));
    WriteSlideshow(Join(digicam, UiStrings::kSlideshowFolder), "Paper", Rgb(245, 240, 230));
}

}  // namespace

int main(int argc, char** argv)
{
    // Reads the command line and must live as long as main, since the output folder below is taken
    // from it.
    const CDrawingToolStart start(argc, argv, "make_content");
    if (!start.IsOk())
        return start.ExitCode();
    // Has to come before the first WritePng, which finds its PNG handler among those registered
    // here.
    wxInitAllImageHandlers();
    // Stays alive until main returns, so it is there while SaveDocument creates its documents.
    wxDocManager manager;
    const wxString& out = start.Folder();
    // The three parts do not depend on each other; a failure in one still lets the others write
    // their files.
    WriteMaterial(out);
    WriteTemplates(out);
    WriteDigicam(out);
    return g_ok ? 0 : 1;
}
