// The preview's files without a display: the zoom that fits the screen, the
// shell's frame rate, the parameter line, the private folder and what is
// left of it; the previews' enabling and page lists; the HTML source forms.
#include "view/document/HtmlPage.h"
#include "view/document/ZoShellDocument.h"
#include "view/preview/HtmlTags.h"
#include "view/preview/PreviewAssets.h"
#include "view/preview/PreviewFiles.h"
#include "view/MainView.h"
#include "view/ViewPreview.h"

#include "AppTestSupport.h"
#include "foundation/base/CommandIds.h"
#include "model/document/ZoDocRoot.h"
#include "platform/swfkit/swfkit.h"
#include "tests/support/require_tool.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

using NSwfPreview::ChooseZoomStep;

// Returns the whole file as raw bytes; binary mode keeps them untranslated. A file that cannot be
// opened gives an empty vector, so a missing file shows up in the callers as a wrong size or a
// content mismatch.
std::vector<uint8_t> ReadAll(const wxString& path)
{
    std::ifstream file(path.utf8_string(), std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Uses lstat, so a symbolic link reports its own mode and not its target's. The mask keeps the
// permission, set-id and sticky bits and drops the file type; a failed call returns 0, which
// matches none of the modes expected below.
mode_t ModeOf(const wxString& path)
{
    struct stat info
    {
    };
    return lstat(path.fn_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

// A movie of one frame with a rectangle, in the frame bounds given (twips).
std::vector<uint8_t> KitMovie(bool compressed, const transform::FSBounds& bounds, float rate)
{
    using namespace transform;
    // The first argument selects zlib compression, and the 7 is the file version that becomes byte
    // 3 of the header.
    FSMovie swf(compressed, 7);
    swf.setFrameSize(bounds);
    swf.setFrameRate(rate);
    swf.add(std::make_shared<FSSetBackgroundColor>(FSColor(10, 20, 30)));
    swf.add(std::make_shared<FSShowFrame>());
    return swf.encode();
}

// The expected values pin the rule: the scaled movie width must stay below the work area's width,
// and the scaled height plus 47 plus the caption below its height. The player is then the scaled
// movie, at least 480 wide, with 47 added to its height. Scaled sizes truncate: 695 at 50 percent
// gives 347, hence 347 + 47.
TEST(PreviewZoom, LargestStepThatFitsTheWorkArea)
{
    struct SCase
    {
        wxRect nearest;
        wxRect primary;
        int caption;
        wxSize movie;
        int zoom;
        wxSize player;
    };
    const wxRect screen1024(0, 0, 1024, 768), screen1280(0, 0, 1280, 1024);
    const SCase cases[] = {
        // 640 < 1024 and 480 + 26 + 47 < 768.
        {screen1024, wxRect(), 26, {640, 480}, 100, {640, 527}},
        // 1440 < 1280 fails at 50; 720 + 73 < 1024 at 25.
        {screen1280, wxRect(), 26, {2880, 2880}, 25, {720, 767}},
        {screen1024, wxRect(), 26, {200, 100}, 100, {480, 147}},
        // Both tests are strict: exactly the width does not fit.
        {screen1024, wxRect(), 26, {1024, 100}, 50, {512, 97}},
        {screen1024, wxRect(), 26, {100, 768 - 73}, 50, {480, 347 + 47}},
        // An empty nearest area gives way to the primary one.
        {wxRect(0, 0, 0, 0), screen1280, 26, {1100, 800}, 100, {1100, 847}},
        // A work area below 640 x 480 counts as 640 x 480.
        {wxRect(0, 0, 300, 200), wxRect(), 26, {600, 400}, 100, {600, 447}},
        // Nothing fits: 1 percent.
        {screen1024, wxRect(), 26, {200000, 200000}, 1, {2000, 2047}},
        {screen1024, wxRect(), 60, {640, 700}, 50, {480, 397}},
    };
    // The player size is computed from the zoom just returned, so a wrong step fails both
    // expectations while a wrong minimum width or added height fails only the second.
    for (const SCase& c : cases) {
        const int zoom = ChooseZoomStep(c.nearest, c.primary, c.caption, c.movie);
        EXPECT_EQ(zoom, c.zoom) << c.movie.x << " x " << c.movie.y;
        EXPECT_EQ(NSwfPreview::PlayerSizeFor(c.movie, zoom), c.player) << c.movie.x << " x " << c.movie.y;
    }
}

// Patches movies that start at rate 24 and compares them with movies encoded at 12.5 from the
// start. 12.5 is exact in 8.8 fixed point (0x0C80), so rounding cannot make the two differ.
TEST(PreviewFrameRate, CompressedInPlainOutRateSetRestKept)
{
    using transform::FSBounds;
    // Frame bounds of several field widths: 0 to 31 bits need 1 to 21 bytes.
    const FSBounds bounds[] = {FSBounds(0, 0, 0, 0), FSBounds(0, 0, 20, 20), FSBounds(0, 0, 12800, 9600),
                               FSBounds(-40000, -3, 57600, 57600), FSBounds(-1000000000, 0, 1000000000, 1)};
    // The bounds change the bit width of the RECT and so move the rate field behind it; a patch at
    // a fixed offset would pass for some of these entries and corrupt others.
    for (size_t i = 0; i < std::size(bounds); ++i) {
        const FSBounds& b = bounds[i];
        for (const bool compressed : {true, false}) {
            std::vector<uint8_t> bytes = KitMovie(compressed, b, 24);
            ASSERT_TRUE(NSwfPreview::PatchFrameRate(bytes, 12.5));
            // The same movie written plainly at the new rate, byte for byte:
            // signature, length field, RECT, rate, count and tags.
            EXPECT_EQ(bytes, KitMovie(false, b, 12.5f)) << "bounds " << i << ", compressed " << compressed;
        }
    }
}

TEST(PreviewFrameRate, RateBytesAndRefusals)
{
    // The bound 12800 needs 14 bits and a sign bit, hence fields of 15 bits. The RECT takes 65
    // bits, rounded up to 9 bytes, and starts after the 8-byte header, so the rate sits at bytes
    // 17 and 18.
    std::vector<uint8_t> bytes = KitMovie(true, transform::FSBounds(0, 0, 12800, 9600), 24);
    ASSERT_TRUE(NSwfPreview::PatchFrameRate(bytes, 12.5));
    // RECT of 5 + 4 x 15 bits: 9 bytes; then the fraction byte, the whole byte.
    ASSERT_GT(bytes.size(), 19u);
    // The input began with 'C'; the result begins with 'F' because patching leaves the movie
    // uncompressed.
    EXPECT_EQ(bytes[0], 'F');
    EXPECT_EQ(bytes[17], 0x80);
    EXPECT_EQ(bytes[18], 0x0C);
    // Bytes 4 to 7 hold the total length, low byte first. It must match the buffer now that the
    // body is stored plainly.
    EXPECT_EQ(bytes.size(), size_t(bytes[4] | bytes[5] << 8 | bytes[6] << 16 | bytes[7] << 24));
    // Patches the same buffer again, now from the plain form, so the second call has to find the
    // same rate field without any inflating.
    ASSERT_TRUE(NSwfPreview::PatchFrameRate(bytes, 29.97));
    EXPECT_EQ(bytes[17], 248) << "0.97 x 256 truncated";
    EXPECT_EQ(bytes[18], 29);

    // Inputs that must be turned down: nothing at all, a bare header, an unknown signature, a
    // compressed body that does not inflate, and a RECT that runs past the end. In the last, 0xF8
    // has its top five bits set, which announces 31-bit fields with only two bytes present.
    const std::vector<std::vector<uint8_t>> refused = {
        {},
        {'F', 'W', 'S', 7, 8, 0, 0, 0},  // no RECT
        {'X', 'W', 'S', 7, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {'C', 'W', 'S', 7, 30, 0, 0, 0, 1, 2, 3, 4},  // not zlib
        {'F', 'W', 'S', 7, 10, 0, 0, 0, 0xF8, 0},     // a 31-bit RECT cut short
    };
    // Taken by value because the function patches its argument in place.
    for (std::vector<uint8_t> bad : refused) {
        const std::vector<uint8_t> before = bad;
        EXPECT_FALSE(NSwfPreview::PatchFrameRate(bad, 12));
        // A refusal must leave the buffer as it was, so a caller never ends up with a
        // half-inflated or half-patched movie.
        EXPECT_EQ(bad, before);
    }
}

// Fixes the exact text of the parameter line. The colour is the packed integer in decimal, so
// 0x0000FF becomes 255, and the flag becomes 1 or 0. The file name gets a "../" in front because
// the movie lies beside the preview folder, not in it.
TEST(PreviewInfo, LineGolden)
{
    struct SCase
    {
        const wchar_t* file;
        wxSize size;
        int colour;
        int zoom;
        bool loop;
        const char* line;
    };
    const SCase cases[] = {
        {L"qz1a2b.swf",
         {640, 480},
         0x0000FF,
         100,
         true,
         "movie_path=../qz1a2b.swf&w=640&h=480&bgcol=255&scale=100&loop=1"},
        {L"movie",
         {2880, 2880},
         0xFFFFFF,
         25,
         false,
         "movie_path=../movie&w=2880&h=2880&bgcol=16777215&scale=25&loop=0"},
        // Names cannot add variables: & = % + and blanks are encoded, and
        // so is every byte of a non-ASCII letter.
        {L"a&w=1%2+b c.swf",
         {10, 20},
         0,
         5,
         false,
         "movie_path=../a%26w%3D1%252%2Bb%20c.swf&w=10&h=20&bgcol=0&scale=5&loop=0"},
        {L"\u00e9t\u00e9.swf", {1, 1}, 1, 1, true, "movie_path=../%C3%A9t%C3%A9.swf&w=1&h=1&bgcol=1&scale=1&loop=1"},
    };
    // The percent sign itself is encoded too: "1%2" in a name becomes "1%252", so decoding the
    // value once gives the name back.
    for (const SCase& c : cases)
        EXPECT_EQ(NSwfPreview::MakePreviewInfoLine(c.file, c.size, c.colour, c.zoom, c.loop), c.line);
}

TEST(PreviewFolder, PrivateNewFilesAndNothingLeft)
{
    // Declared outside the inner block because the last expectation needs the path after the
    // folder object has been destroyed.
    wxString path, movieDir;
    {
        NSwfPreview::CPreviewFolder folder;
        ASSERT_TRUE(folder.Create());
        path = folder.GetPath();
        // The path has no trailing separator, so GetPath() yields the parent directory. That is
        // where a movie must lie for "../" in the parameter line to reach it.
        movieDir = wxFileName(path).GetPath();
        EXPECT_EQ(ModeOf(path), 0700u);
        // The test never creates m&n.swf; its name is only used for the line. The ampersand checks
        // that the encoding also holds on the way through the folder writer.
        ASSERT_TRUE(NSwfPreview::WritePreviewFolder(folder, movieDir + "/m&n.swf", wxSize(640, 480), 12.5, 0x0000FF,
                                                    100, true));
        EXPECT_EQ(ModeOf(path + "/images"), 0700u);
        wxArrayString files;
        // wxDIR_DIRS makes the walk descend into images, but GetAllFiles lists only files, so the
        // directory itself is not in the count of 28. wxDIR_HIDDEN would reveal a stray dot file.
        wxDir::GetAllFiles(path, &files, wxString(), wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
        EXPECT_EQ(files.size(), 28u) << "the shell, the line and 26 images";
        for (const wxString& file : files)
            EXPECT_EQ(ModeOf(file), 0600u) << file;
        // Compares lengths only; the image contents are decoded in AssetsHaveTheirSizesAndNames.
        for (const NPreviewAssets::SAsset& image : NPreviewAssets::kImages)
            EXPECT_EQ(ReadAll(path + "/images/" + image.name).size(), image.size) << image.name;
        const std::vector<uint8_t> shell = ReadAll(path + "/preview.swf");
        ASSERT_GT(shell.size(), 8u);
        // The embedded shell is compressed ("CWS"), so "FWS" here shows that the written copy went
        // through the rate patch. Version 7 is kept.
        EXPECT_EQ(std::string(shell.begin(), shell.begin() + 3), "FWS");
        EXPECT_EQ(shell[3], 7);
        const std::vector<uint8_t> info = ReadAll(path + "/previewinfo.txt");
        EXPECT_EQ(std::string(info.begin(), info.end()),
                  "movie_path=../m%26n.swf&w=640&h=480&bgcol=255&scale=100&loop=1");

        // A second write of a name refuses, and so does a planted link: the
        // target keeps its bytes.
        EXPECT_FALSE(folder.WriteFile("previewinfo.txt", "x", 1));
        // The target lies outside the preview folder, so removing the folder cannot be what
        // removes or changes it.
        const wxString target = movieDir + "/planted-target";
        {
            // The block closes the file, so its bytes are on disk before they are read back below.
            wxFFile out(target, "w");
            out.Write("keep");
        }
        ASSERT_EQ(symlink(target.fn_str(), (path + "/planted").fn_str()), 0);
        // The name is taken by a link this time, not by a regular file. Opening through the link
        // would overwrite "keep" with "evil", which the next line would show.
        EXPECT_FALSE(folder.WriteFile("planted", "evil", 4));
        EXPECT_EQ(ReadAll(target), std::vector<uint8_t>({'k', 'e', 'e', 'p'}));
        // What we did not write stays for its owner to remove.
        unlink((path + "/planted").fn_str());
        // The target is the test's own file in the parent directory, and the folder's destructor
        // does not know of it.
        unlink(target.fn_str());
    }
    // Runs after the destructor. A leftover file, including the planted link had it not been
    // unlinked, would keep the directory from being removed as empty.
    EXPECT_FALSE(wxFileName::DirExists(path)) << "the folder and everything written in it are gone";
}

// Checks the embedded data itself, without writing it to disk.
TEST(PreviewFolder, AssetsHaveTheirSizesAndNames)
{
    const std::vector<uint8_t> shell(NPreviewAssets::kShell.bytes,
                                     NPreviewAssets::kShell.bytes + NPreviewAssets::kShell.size);
    ASSERT_GT(shell.size(), 8u);
    EXPECT_EQ(std::string(shell.begin(), shell.begin() + 4), std::string("CWS\x07"));
    // In the order of kImages, without the extension. The loop below indexes this list by
    // kImageCount, so an image added there needs its name added here at the same position.
    const char* names[] = {"back",   "cursor", "head",   "head_d", "head_h", "head_p", "next",   "next_d", "next_h",
                           "next_p", "play",   "play_d", "play_h", "play_p", "prev",   "prev_d", "prev_h", "prev_p",
                           "stop",   "stop_d", "stop_h", "stop_p", "tail",   "tail_d", "tail_h", "tail_p"};
    // The JPEG handler must be registered before the decoding below; wxImage takes ownership of
    // the pointer, so it is not deleted here.
    wxImage::AddHandler(new wxJPEGHandler);
    for (int i = 0; i < NPreviewAssets::kImageCount; ++i) {
        const NPreviewAssets::SAsset& image = NPreviewAssets::kImages[i];
        EXPECT_EQ(wxString(image.name), wxString(names[i]) + ".jpg");
        // The stream reads the embedded bytes in place and makes no copy.
        wxMemoryInputStream in(image.bytes, image.size);
        wxImage decoded(in, wxBITMAP_TYPE_JPEG);
        ASSERT_TRUE(decoded.IsOk()) << image.name;
        const wxString name(image.name);
        // The two exact names are tested first, then the play and stop prefixes with their
        // suffixed variants. The remaining head, next, prev and tail images are one pixel
        // narrower.
        const wxSize expected = name == "back.jpg"                                   ? wxSize(2, 48)
                                : name == "cursor.jpg"                               ? wxSize(10, 22)
                                : name.StartsWith("play") || name.StartsWith("stop") ? wxSize(32, 33)
                                                                                     : wxSize(31, 33);
        EXPECT_EQ(decoded.GetSize(), expected) << image.name;
    }
}

TEST(ViewPreview, EnablingByEditTarget)
{
    using namespace NEditTargetKind;
    // The order here is the column order of the table below.
    const int ids[] = {ID_PREVIEW_ALL, ID_PREVIEW_PAGE, ID_PREVIEW_MOVIE_CLIP, ID_PREVIEW_DRAWING_PAD,
                       ID_PREVIEW_FLIP_ANIMATION};
    // Rows: none, document, movie clip, drawing pad, flip animation.
    const bool table[5][5] = {
        {false, false, false, false, false}, {true, true, false, false, false}, {true, true, true, false, false},
        {true, false, false, true, false},   {true, true, true, false, true},
    };
    // The kind is used directly as the row index, so the constants from kNone to kFlipAnimation
    // must stay consecutive from 0 and in the row order given above.
    for (int kind = kNone; kind <= kFlipAnimation; ++kind)
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(IsPreviewEnabled(ids[c], kind), table[kind][c]) << "command " << ids[c] << ", kind " << kind;
}

// The paths go in as 4, 1 and the empty path, and come out as 1, 4. The empty path has no first
// index and adds nothing to the list.
TEST(ViewPreview, SelectedPagesAscendingByFirstIndex)
{
    PageSelectionMap pages;
    pages[SelectionPath{4}] = {};
    pages[SelectionPath{1}] = {};
    pages[SelectionPath{}] = {};
    EXPECT_EQ(GetSelectedPageList(pages), (std::vector<int>{1, 4}));
    // The base value is 1, and true adds the bit of value 2 to it, which makes 3.
    EXPECT_EQ(GetPreviewFlags(false), 1);
    EXPECT_EQ(GetPreviewFlags(true), 3);
}

// ---- The HTML source --------------------------------------------------------------

class CFixedBuilder : public NBuildHtmlTags::CHtmlTagBuilder
{
public:
    // Replaces the three things a test wants to control, the alternate text, the URL and the form,
    // and leaves the rest of the tag building to the base class.
    CFixedBuilder(CZoFlashDocument& document, int kind, const wxString& url)
        : CHtmlTagBuilder(document), m_kind(kind), m_url(url)
    {}
    wxString GetAlternateText() const override { return m_alternate; }
    wxString GetMovieUrl() const override { return m_url; }
    int GetTemplateKind() const override { return m_kind; }
    // Public so that a test can set it between construction and BuildTags(). While it is empty,
    // the golden forms carry no ALT attribute.
    wxString m_alternate;

private:
    int m_kind;
    wxString m_url;
};

class HtmlSource : public ::testing::Test
{
protected:
    // The file name holds a quote, angle brackets, an ampersand and something that looks like a
    // placeholder (%2%), so the golden texts cover URL encoding, markup escaping and template
    // filling at once.
    HtmlSource()
    {
        m_document.SetFilename(m_dir.Path() + "/a\"b<script>&c%2%.zof");
        auto root = m_document.GetDocRoot();
        root->SetInt(NPropId::kPageWidth, 640);
        root->SetInt(NPropId::kPageHeight, 480);
        // Packed with red in the low byte: 0x0000FF is pure red and appears as "#ff0000" in the
        // markup.
        root->SetInt(NPropId::kBackgroundColor, 0x0000FF);
    }
    // Sets the transparency on the shared document on each call, so the cases do not depend on
    // their order.
    wxString Build(int kind, bool transparent)
    {
        m_document.GetDocRoot()->SetBool(NPropId::kTransparentBackground, transparent);
        // Serves only to ask the base class for the movie's file name, which the golden texts show
        // with the extension .swf. Its quotes are then encoded, and the result becomes the fixed
        // URL of the second builder.
        CFixedBuilder probe(m_document, kind, wxString());
        CFixedBuilder builder(m_document, kind, NBuildHtmlTags::EncodeUrlQuotes(probe.GetMovieFile()));
        return builder.BuildTags();
    }

    // Members are constructed in this order and destroyed in reverse, so the configuration and the
    // scratch directory exist before the document and outlive it.
    CPrivateConfig m_config;
    CScratchDir m_dir;
    CZoShellDocument m_document;
};

// Compared character by character, including the blank before the last line break. The quote in
// the name appears as %22 and not as &quot; because the URL encoding comes before the markup
// escaping, and the name's own %2% is still there after the template was filled.
const char kHtmlOpaque[] =
    "<OBJECT classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\"\n"
    "codebase=\"https://download.player.example/pub/shockwave/cabs/flash/swflash.cab#version=8,0,0,0\"\n"
    " WIDTH=\"640\" HEIGHT=\"480\">\n"
    "<PARAM NAME=\"movie\" VALUE=\"a%22b&lt;script&gt;&amp;c%2%.swf\"><PARAM NAME=\"allowScriptAccess\" "
    "VALUE=\"sameDomain\">\n"
    "<PARAM NAME=\"bgcolor\" VALUE=\"#ff0000\">\n"
    "<EMBED src=\"a%22b&lt;script&gt;&amp;c%2%.swf\" WIDTH=\"640\" HEIGHT=\"480\"\n"
    "TYPE=\"application/x-shockwave-flash\" PLUGINSPAGE=\"https://www.player.example/go/getflashplayer\"\n"
    "allowScriptAccess=\"sameDomain\" bgcolor=\"#ff0000\" \n"
    "></EMBED></OBJECT>";

// Differs from the opaque form in two places: a wmode PARAM for the OBJECT and a wmode attribute
// on the EMBED.
const char kHtmlTransparent[] =
    "<OBJECT classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\"\n"
    "codebase=\"https://download.player.example/pub/shockwave/cabs/flash/swflash.cab#version=8,0,0,0\"\n"
    " WIDTH=\"640\" HEIGHT=\"480\">\n"
    "<PARAM NAME=\"movie\" VALUE=\"a%22b&lt;script&gt;&amp;c%2%.swf\"><PARAM NAME=\"allowScriptAccess\" "
    "VALUE=\"sameDomain\">\n"
    "<PARAM NAME=\"bgcolor\" VALUE=\"#ff0000\">\n"
    "<PARAM NAME=\"wmode\" VALUE=\"transparent\">\n"
    "<EMBED src=\"a%22b&lt;script&gt;&amp;c%2%.swf\" WIDTH=\"640\" HEIGHT=\"480\"\n"
    "TYPE=\"application/x-shockwave-flash\" PLUGINSPAGE=\"https://www.player.example/go/getflashplayer\"\n"
    "allowScriptAccess=\"sameDomain\" bgcolor=\"#ff0000\" wmode=\"transparent\" \n"
    "></EMBED></OBJECT>";

// Lower-case names, self-closed params and no nested EMBED element, as XML well-formedness and
// XHTML naming require.
const char kXhtmlOpaque[] = "<object data=\"a%22b&lt;script&gt;&amp;c%2%.swf\" width=\"640\" height=\"480\" "
                            "type=\"application/x-shockwave-flash\">\n"
                            "<param name=\"movie\" value=\"a%22b&lt;script&gt;&amp;c%2%.swf\" /><param "
                            "name=\"allowScriptAccess\" value=\"sameDomain\" "
                            "/>\n"
                            "<param name=\"bgcolor\" value=\"#ff0000\" />\n"
                            "</object>";

// Transparency adds a single param here, since there is no EMBED to carry the attribute.
const char kXhtmlTransparent[] = "<object data=\"a%22b&lt;script&gt;&amp;c%2%.swf\" width=\"640\" height=\"480\" "
                                 "type=\"application/x-shockwave-flash\">\n"
                                 "<param name=\"movie\" value=\"a%22b&lt;script&gt;&amp;c%2%.swf\" /><param "
                                 "name=\"allowScriptAccess\" value=\"sameDomain\" "
                                 "/>\n"
                                 "<param name=\"bgcolor\" value=\"#ff0000\" />\n"
                                 "<param name=\"wmode\" value=\"transparent\" />\n"
                                 "</object>";

// The same EMBED text as inside the HTML form, without the closing OBJECT tag.
const char kEmbedOpaque[] =
    "<EMBED src=\"a%22b&lt;script&gt;&amp;c%2%.swf\" WIDTH=\"640\" HEIGHT=\"480\"\n"
    "TYPE=\"application/x-shockwave-flash\" PLUGINSPAGE=\"https://www.player.example/go/getflashplayer\"\n"
    "allowScriptAccess=\"sameDomain\" bgcolor=\"#ff0000\" \n"
    "></EMBED>";

const char kEmbedTransparent[] =
    "<EMBED src=\"a%22b&lt;script&gt;&amp;c%2%.swf\" WIDTH=\"640\" HEIGHT=\"480\"\n"
    "TYPE=\"application/x-shockwave-flash\" PLUGINSPAGE=\"https://www.player.example/go/getflashplayer\"\n"
    "allowScriptAccess=\"sameDomain\" bgcolor=\"#ff0000\" wmode=\"transparent\" \n"
    "></EMBED>";

TEST_F(HtmlSource, GoldenFormsOpaqueAndTransparent)
{
    struct SCase
    {
        int kind;
        bool transparent;
        const char* text;
    };
    const SCase cases[] = {
        {NBuildHtmlTags::kHtml, false, kHtmlOpaque},
        {NBuildHtmlTags::kHtml, true, kHtmlTransparent},
        {NBuildHtmlTags::kXhtml, false, kXhtmlOpaque},
        {NBuildHtmlTags::kXhtml, true, kXhtmlTransparent},
        {NBuildHtmlTags::kEmbedOnly, false, kEmbedOpaque},
        {NBuildHtmlTags::kEmbedOnly, true, kEmbedTransparent},
        // Other kinds are the HTML form.
        {7, false, kHtmlOpaque},
        {-1, false, kHtmlOpaque},
    };
    // Each case builds anew from the same document, and only the kind and the transparency vary.
    for (const SCase& c : cases)
        EXPECT_EQ(Build(c.kind, c.transparent), wxString::FromUTF8(c.text)) << "kind " << c.kind;
}

TEST_F(HtmlSource, UrlQuotesAlternateTextAndOnePassFilling)
{
    // Only the quotes change; the blank stays as it is.
    EXPECT_EQ(NBuildHtmlTags::EncodeUrlQuotes("say \"hi\".swf"), "say %22hi%22.swf");
    // The URL contains %1%, a placeholder the template itself uses. If filled text were scanned
    // again, the URL would be inserted into itself.
    CFixedBuilder builder(m_document, NBuildHtmlTags::kEmbedOnly, NBuildHtmlTags::EncodeUrlQuotes("x\"%1%<y>.swf"));
    builder.m_alternate = "a \"b\" & <c>";
    const wxString text = builder.BuildTags();
    // The URL keeps its own %1% and gets no second substitution.
    EXPECT_TRUE(text.StartsWith("<EMBED src=\"x%22%1%&lt;y&gt;.swf\" WIDTH=\"640\"")) << text;
    EXPECT_TRUE(text.EndsWith("ALT=\"a &quot;b&quot; &amp; &lt;c&gt;\"></EMBED>")) << text;
    // Six values fill %1% to %6%. The first value is itself "%2%" and must come out literally, not
    // as "b". Markers without a value, %7%, %% and %0%, stay in the text.
    EXPECT_EQ(NBuildHtmlTags::CHtmlTagBuilder::FillPlaceholders("%1%-%2%-%3%-%4%-%5%-%6%-%7%-%%-%0%",
                                                                {"%2%", "b", "c", "d", "e", "f"}),
              "%2%-b-c-d-e-f-%7%-%%-%0%");
}

// The published page and the HTML source escape a title alike: the same five
// references, the apostrophe as "&#39;", since the page quotes its attributes
// with apostrophes and the source with double quotes.
TEST_F(HtmlSource, PublishedPageAndSourceEscapeATitleAlike)
{
    // The second title would end an apostrophe-quoted attribute and open a script element if it
    // were left unescaped. The last one already contains a reference; its ampersand is escaped
    // again, so the reader sees the title as typed.
    const struct
    {
        const char* title;
        const char* markup;
    } cases[] = {
        {"Tom's movie", "Tom&#39;s movie"},
        {"'><script>x</script>", "&#39;&gt;&lt;script&gt;x&lt;/script&gt;"},
        {"a & \"b\"", "a &amp; &quot;b&quot;"},
        {"plain", "plain"},
        {"\xC3\xA9t\xC3\xA9 &#39;", "\xC3\xA9t\xC3\xA9 &amp;#39;"},
    };
    for (const auto& c : cases) {
        SHtmlPageValues values;
        values.movieName = wxString::FromUTF8(c.title);
        const std::string page = BuildHtmlPage(values);
        const std::string markup = c.markup;
        EXPECT_NE(page.find("<TITLE>" + markup + "</TITLE>"), std::string::npos) << page;
        // The id attribute is the place where the apostrophe matters, as the page delimits it with
        // apostrophes.
        EXPECT_NE(page.find("id='" + markup + "'>"), std::string::npos) << page;

        CFixedBuilder builder(m_document, NBuildHtmlTags::kEmbedOnly, "m.swf");
        // The same title goes in as alternate text, which lands in an ALT attribute delimited by
        // double quotes.
        builder.m_alternate = wxString::FromUTF8(c.title);
        const wxString tags = builder.BuildTags();
        EXPECT_TRUE(tags.EndsWith("ALT=\"" + wxString::FromUTF8(c.markup) + "\"></EMBED>")) << tags;
    }
}

// The packed value has red in its low byte, so the pairs come out in reverse: 0x0A0B0C gives
// "#0c0b0a". It also shows that leading zeros are kept, down to "#000000" for 0.
TEST_F(HtmlSource, BackgroundAlwaysSevenLowerCaseCharacters)
{
    const std::pair<int, const char*> colours[] = {
        {0x000000, "#000000"}, {0x0A0B0C, "#0c0b0a"}, {0xFFFFFF, "#ffffff"}, {0x00FF00, "#00ff00"}};
    for (const auto& [packed, text] : colours) {
        m_document.GetDocRoot()->SetInt(NPropId::kBackgroundColor, packed);
        CFixedBuilder builder(m_document, NBuildHtmlTags::kHtml, "m.swf");
        // Guards the index 1 used below, which is the position of the background colour among the
        // parameters.
        ASSERT_GE(builder.GetParams().size(), 2u);
        EXPECT_EQ(builder.GetParams()[1]->embedValue, text);
        EXPECT_EQ(builder.GetParams()[1]->paramValue, text);
    }
}

TEST_F(HtmlSource, XhtmlFormIsWellFormed)
{
    // The check relies on an external program, so its presence is settled before any work is done.
    QZ_REQUIRE_TOOL("xmllint");
    for (const bool transparent : {false, true}) {
        const wxString file = m_dir.Path() + "/source.xml";
        {
            // Mode "w" truncates, so the second pass replaces the first document. The enclosing
            // block closes the file, because xmllint reads it from another process and unflushed
            // text would be missing there.
            wxFFile out(file, "w");
            ASSERT_TRUE(out.Write(Build(NBuildHtmlTags::kXhtml, transparent), wxConvUTF8));
        }
        // The quotes guard the path in the shell, --noout suppresses the echoed document, and the
        // error output is merged into the test's log.
        const std::string command = "xmllint --noout '" + std::string(file.fn_str()) + "' 2>&1";
        // Exit status 0 means the text parsed as XML. With the fixture's file name, an unescaped
        // ampersand or angle bracket in the URL would make it fail.
        EXPECT_EQ(std::system(command.c_str()), 0) << "transparent " << transparent;
    }
}

}  // namespace
