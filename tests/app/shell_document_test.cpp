// The shell's document without a display: file names for publishing, the
// suggested publish path, player codes, display names, the HTML page and
// files written whole or not at all.
#include "view/document/ZoShellDocument.h"
#include "view/document/AtomicFileWrite.h"
#include "view/document/HtmlPage.h"
#include "view/document/PlayerBesidePage.h"
#include "view/document/PublishPath.h"
#include "model/document/TargetPlayer.h"

#include "AppTestSupport.h"
#include "ShellTestDialogs.h"
#include "model/document/ZoDocRoot.h"

#include "foundation/base/FileNames.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/file.h>
#include <wx/filename.h>

#include <new>
#include <stdexcept>

namespace
{

TEST(PublishFileNames, SafeNamesAndPathForms)
{
    struct SCase
    {
        const wchar_t* text;
        const wchar_t* safe;
    };
    // The last part of the path is taken, its last extension cut, and each forbidden character
    // replaced by "-". So "C:\a\b.zof" counts as a Windows path and gives "b". In "..movie" the
    // part after the last dot goes as an extension, and the lone dot left makes no name; the
    // single leading dot of ".hidden" starts no extension.
    const SCase cases[] = {
        {L"", L""},
        {L"movie", L"movie"},
        {L"a.b.c", L"a.b"},
        {L"a:b?c", L"a-b-c"},
        {L"x*y\"z<w>v|u", L"x-y-z-w-v-u"},
        {L"/x/y", L"y"},
        {L"/x/y.swf", L"y"},
        {L"C:\\a\\b.zof", L"b"},
        {L"\\\\srv\\s\\x", L"x"},
        // Too short for a Windows path: read natively, the backslash replaced.
        {L"C:\\a", L"C--a"},
        {L"ab", L"ab"},
        // Names stored in a document, never typed: control characters and
        // names of dots alone make no file name.
        {L"a\nb\tc\x7F\x1B[2Jd\x85", L"a-b-c--[2Jd-"},
        {L"..", L""},
        {L".", L""},
        {L"...", L""},
        {L"/x/..", L""},
        {L"..movie", L""},
        {L".hidden", L".hidden"},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(MakeSafeFileName(c.text), wxString(c.safe)) << wxString(c.text);

    struct SWinCase
    {
        const wchar_t* text;
        bool windows;
    };
    // Accepted are a letter, a colon and a backslash, or two backslashes at the start, with at
    // least five characters in all: "C:\ab" passes, "C:\a" does not. A digit as the drive, a slash
    // after the colon or a forbidden character such as "?" refuses the path.
    const SWinCase winCases[] = {
        {L"C:\\ab", true},   {L"c:\\a\\b", true},  {L"\\\\s\\x", true}, {L"C:\\a", false},
        {L"1:\\ab", false},  {L"C:/ab\\c", false}, {L"C:\\a?b", false}, {L"C:\\a<b", false},
        {L"\\\\s|x", false}, {L"ab:\\cd", false},  {L"", false},
    };
    for (const SWinCase& c : winCases)
        EXPECT_EQ(IsWindowsAbsolutePath(c.text), c.windows) << wxString(c.text);
    // Nine forbidden characters give nine dashes, one for one. The slash is among them, as this
    // function takes a bare name and not a path.
    EXPECT_EQ(ReplaceFileNameChars("/\\:*?\"<>|ok"), "---------ok");
}

TEST(TargetPlayer, CodesPositionsAndTheRest)
{
    // A known code stays as it is, 0 to 5 are positions in the list 90, 80, 70, 21, 20, 11, and
    // all the other values tried here give 80. So 3 becomes 21, while 6, -1 and 91 become 80.
    const int cases[][2] = {{90, 90}, {80, 80}, {70, 70}, {21, 21}, {20, 20}, {11, 11}, {0, 90},  {1, 80},
                            {2, 70},  {3, 21},  {4, 20},  {5, 11},  {6, 80},  {-1, 80}, {50, 80}, {91, 80}};
    for (const auto& c : cases)
        EXPECT_EQ(GetTargetPlayerCode(c[0]), c[1]) << c[0];
    CZoShellDocument document;
    document.GetDocRoot()->SetInt(NPropId::kFlashVersion, 3);
    EXPECT_EQ(document.GetTargetPlayerCode(), 21);
}

TEST(ShellDocument, DisplayNames)
{
    struct SCase
    {
        const char* title;
        const char* file;
        const char* shown;
    };
    // With a title and a file the name is the title and the file's base name in brackets; with one
    // of them it is that one alone; with neither, the framework's name remains. Just the last
    // extension goes, so "a.b.zof" shows as "a.b".
    const SCase cases[] = {
        {"Intro", "/d/movie.zof", "Intro[movie]"},
        {"", "/d/movie.zof", "movie"},
        {"Intro", "", "Intro"},
        {"", "", "unnamed1"},
        {"Intro", "/d/a.b.zof", "Intro[a.b]"},
    };
    for (const SCase& c : cases) {
        CZoShellDocument document;
        document.SetTitle("unnamed1");  // what the framework names a new document
        document.GetDocRoot()->SetString(NPropId::kTitle, wxString(c.title));
        document.SetFilename(c.file);
        EXPECT_EQ(document.GetDisplayName(), c.shown) << c.title << " " << c.file;
        EXPECT_EQ(document.GetUserReadableName(), c.shown);
    }
    // A file name that is not UTF-8 shows its odd byte as the replacement
    // character; the document keeps the name itself.
    wxMBConv* previous = wxConvFileName;
    zowx::UseByteExactFileNames();
    CZoShellDocument document;
    // Made after the switch, because the converter in use must be able to carry the byte E9, which
    // is not valid UTF-8 at this place.
    const wxString name("/d/caf\xE9.zof", *wxConvFileName);
    document.SetFilename(name);
    // EF BF BD is U+FFFD in UTF-8. The next check turns the stored name back into bytes and finds
    // E9 again, so just the display is altered.
    EXPECT_EQ(document.GetDisplayName(), wxString::FromUTF8("caf\xEF\xBF\xBD"));
    EXPECT_EQ(std::string(document.GetFilename().fn_str()), "/d/caf\xE9.zof");
    wxConvFileName = previous;
}

// Fixture for the suggested publish path, which is put together from the document's file name, the
// name remembered in the document and the folder remembered in the configuration.
class PublishPathTest : public ::testing::Test
{
protected:
    CPrivateConfig m_config;
    CScratchDir m_dir;
    CZoShellDocument m_document;
};

TEST_F(PublishPathTest, Suggestions)
{
    // Untitled, nothing remembered: ".swf" in the default folder.
    {
        const CPublishPathSetting setting = MakePublishPathSetting(m_document);
        EXPECT_EQ(setting.GetFileName(), ".swf");
        EXPECT_EQ(setting.GetFolder(), "");
    }
    // The document's name, in the remembered folder.
    m_document.SetFilename("/elsewhere/movie.zof");
    // The folder is written through one setting object and read through a new one below, so it has
    // to have been stored outside the object.
    MakePublishPathSetting(m_document).WriteFolder(m_dir.Path());
    {
        const CPublishPathSetting setting = MakePublishPathSetting(m_document);
        EXPECT_EQ(setting.GetFileName(), "movie.swf");
        EXPECT_EQ(setting.GetFolder(), m_dir.Path());
    }
    // A remembered name wins, made safe.
    m_document.GetDocRoot()->SetString(NPropId::kPublishPath, "my:best?movie");
    EXPECT_EQ(MakePublishPathSetting(m_document).GetFileName(), "my-best-movie.swf");
    // A remembered folder that is gone is ignored.
    const wxString gone = m_dir.Path() + "/gone";
    // The folder exists while it is being remembered and is removed afterwards, so it is the
    // reading that has to notice that it is gone.
    ASSERT_TRUE(wxFileName::Mkdir(gone));
    MakePublishPathSetting(m_document).WriteFolder(gone);
    ASSERT_TRUE(wxFileName::Rmdir(gone));
    EXPECT_EQ(MakePublishPathSetting(m_document).GetFolder(), "");
}

TEST_F(PublishPathTest, StoreRemembersNameAndFolderWithoutModifying)
{
    const wxString folder = m_dir.Path() + "/out#1";
    ASSERT_TRUE(wxFileName::Mkdir(folder));
    // Store cuts one extension: "final.cut.swf" is remembered as "final.cut", and the folder goes
    // to the configuration.
    MakePublishPathSetting(m_document).Store(folder + "/final.cut.swf");
    EXPECT_EQ(m_document.GetDocRoot()->GetString(NPropId::kPublishPath), "final.cut");
    // The remembered name lives in the document's root, yet publishing must not make the document
    // count as changed.
    EXPECT_FALSE(m_document.IsModified());
    const CPublishPathSetting again = MakePublishPathSetting(m_document);
    EXPECT_EQ(again.GetFolder(), folder);
    // The remembered name is read as a path again: its last dot part goes.
    EXPECT_EQ(again.GetFileName(), "final.swf");
}

// ---- The HTML page

// The player's settings and the notice a page opened from disk shows.
const std::string kPlayerSettings =
    "<script>\n"
    "var fromDisk = location.protocol === 'file:';\n"
    "window.RufflePlayer = window.RufflePlayer || {};\n"
    "window.RufflePlayer.config = { autoplay: 'on', unmuteOverlay: 'visible', polyfills: !fromDisk };\n"
    "</script>\n";

// The page argument goes into the address as it is, so it must already be percent-encoded. The
// notice starts hidden, and its script needs two things from earlier in the page: the variable
// fromDisk set by kPlayerSettings, and the OBJECT elements, which must already exist to be found
// and hidden.
std::string FromDiskNotice(const std::string& page)
{
    return "<div id='from-disk' style='display:none; font-family:sans-serif; max-width:40em'>\n"
           "<p>This page was opened as a file from disk, and browsers do not let the movie's player run that way, "
           "so the movie cannot play here.</p>\n"
           "<p>Open the page from a web server instead: for example, start one in this page's folder with the "
           "command <code>python3 -m http.server 8000</code> and open <code>http://localhost:8000/" +
           page +
           "</code> in the browser, or put the folder on your web site.</p>\n"
           "</div>\n"
           "<script>\n"
           "if (fromDisk) {\n"
           "  var movies = document.getElementsByTagName('object');\n"
           "  for (var i = 0; i < movies.length; ++i) movies[i].style.display = 'none';\n"
           "  document.getElementById('from-disk').style.display = 'block';\n"
           "}\n"
           "</script>\n";
}

// The whole page is compared byte for byte, down to the double blanks and the blank at a line's
// end. The settings stand before ruffle.js because the player reads its configuration when it
// loads. This constant has to stay below kPlayerSettings, since constants of one file are
// initialised in the order of their definition.
const std::string kWhitePage =
    "<HTML>\n<HEAD>\n"
    "<meta http-equiv=Content-Type content='text/html; charset=utf-8'>\n"
    "<TITLE>movie</TITLE>\n</HEAD>\n"
    "<BODY bgcolor='#FFFFFF'>\n" +
    kPlayerSettings +
    "<script src='ruffle/ruffle.js'></script>\n"
    "<OBJECT classid='clsid:D27CDB6E-AE6D-11cf-96B8-444553540000'\n"
    "codebase='https://download.player.example/pub/shockwave/cabs/flash/swflash.cab#version=8,0,0,0'\n"
    " WIDTH='550' HEIGHT='400' id='movie'> \n"
    "<PARAM NAME='movie' VALUE='./movie.swf'>\n"
    "<PARAM NAME='allowScriptAccess' VALUE='sameDomain'>\n"
    "<PARAM NAME='bgcolor' VALUE='#FFFFFF' >\n"
    "<EMBED src='./movie.swf' bgcolor='#FFFFFF' allowScriptAccess='sameDomain'  WIDTH='550' HEIGHT='400'  "
    "NAME='movie'\n"
    " TYPE='application/x-shockwave-flash' PLUGINSPAGE='https://www.player.example/go/getflashplayer'></EMBED>\n"
    "</OBJECT>\n" +
    FromDiskNotice("movie.html") + "</BODY>\n</HTML>\n";

// Beside colour, size and name, this page differs from the white one by the transparent mode,
// which must appear twice: as a PARAM for the object and as an attribute of the EMBED.
const std::string kRedTransparentPage =
    "<HTML>\n<HEAD>\n"
    "<meta http-equiv=Content-Type content='text/html; charset=utf-8'>\n"
    "<TITLE>red</TITLE>\n</HEAD>\n"
    "<BODY bgcolor='#FF0000'>\n" +
    kPlayerSettings +
    "<script src='ruffle/ruffle.js'></script>\n"
    "<OBJECT classid='clsid:D27CDB6E-AE6D-11cf-96B8-444553540000'\n"
    "codebase='https://download.player.example/pub/shockwave/cabs/flash/swflash.cab#version=8,0,0,0'\n"
    " WIDTH='640' HEIGHT='480' id='red'> \n"
    "<PARAM NAME='movie' VALUE='./red.swf'>\n"
    "<PARAM NAME='allowScriptAccess' VALUE='sameDomain'>\n"
    "<PARAM NAME='bgcolor' VALUE='#FF0000' >\n"
    "<PARAM NAME='wmode' VALUE='transparent'>\n"
    "<EMBED src='./red.swf' bgcolor='#FF0000' allowScriptAccess='sameDomain'  wmode='transparent' WIDTH='640' "
    "HEIGHT='480'  NAME='red'\n"
    " TYPE='application/x-shockwave-flash' PLUGINSPAGE='https://www.player.example/go/getflashplayer'></EMBED>\n"
    "</OBJECT>\n" +
    FromDiskNotice("red.html") + "</BODY>\n</HTML>\n";

TEST(HtmlPage, WhiteOpaquePageWrittenBesideTheMovie)
{
    CScratchDir dir;
    CZoShellDocument document;
    const auto root = document.GetDocRoot();
    // Colour, size and opacity are all set here, so the expected page does not hang on the
    // defaults of a new document.
    root->SetInt(NPropId::kBackgroundColor, 0xFFFFFF);
    root->SetInt(NPropId::kPageWidth, 550);
    root->SetInt(NPropId::kPageHeight, 400);
    root->SetBool(NPropId::kTransparentBackground, false);
    // Whatever the movie's extension, the page names it ".swf".
    ASSERT_TRUE(document.WriteHtmlPage(dir.Path() + "/movie.bin"));
    EXPECT_EQ(FileBytes(dir.Path() + "/movie.html"), kWhitePage);
}

// The player's files are laid once per folder: a second page in the same
// folder leaves them alone, a changed or missing one is written again, and a
// missing player is named.
TEST(HtmlPage, PlayerIsLaidBesideThePageOncePerFolder)
{
    CScratchDir dir;
    const wxString player = dir.Path() + "/player";
    ASSERT_TRUE(wxFileName::Mkdir(player));
    // True only if every byte was written. The file closes when the lambda returns, so the
    // player's copying reads complete files.
    const auto write = [](const wxString& path, const std::string& text) {
        wxFile file(path, wxFile::write);
        return file.IsOpened() && file.Write(text.data(), text.size()) == text.size();
    };
    ASSERT_TRUE(write(player + "/ruffle.js", "script"));
    // Five characters and the closing zero make the length 6. The zero bytes at both ends would be
    // lost by a copy that treats the content as text.
    ASSERT_TRUE(write(player + "/core.wasm", std::string("\0asm\1", 6)));
    const wxString pages = dir.Path() + "/pages";
    ASSERT_TRUE(wxFileName::Mkdir(pages));

    SPlayerBesidePage laid = LayPlayerBeside(pages, player);
    ASSERT_TRUE(laid.ok) << laid.failedPath;
    EXPECT_EQ(laid.copied, 2);
    EXPECT_EQ(FileBytes(pages + "/ruffle/ruffle.js"), "script");
    EXPECT_EQ(FileBytes(pages + "/ruffle/core.wasm"), std::string("\0asm\1", 6));

    laid = LayPlayerBeside(pages, player);
    EXPECT_TRUE(laid.ok);
    EXPECT_EQ(laid.copied, 0) << "the same files are not written again";

    // One file is changed and the other removed, so both count as copied again, which makes 2.
    ASSERT_TRUE(write(pages + "/ruffle/ruffle.js", "old script"));
    ASSERT_TRUE(wxRemoveFile(pages + "/ruffle/core.wasm"));
    laid = LayPlayerBeside(pages, player);
    EXPECT_TRUE(laid.ok);
    EXPECT_EQ(laid.copied, 2);
    EXPECT_EQ(FileBytes(pages + "/ruffle/ruffle.js"), "script");

    // The source folder itself is missing, and the result names it rather than the place the files
    // were to go to.
    laid = LayPlayerBeside(pages, dir.Path() + "/no-player");
    EXPECT_FALSE(laid.ok);
    EXPECT_EQ(laid.failedPath, dir.Path() + "/no-player");
}

TEST(HtmlPage, RedTransparentPage)
{
    CZoShellDocument document;
    const auto root = document.GetDocRoot();
    // 255 is 0x0000FF. As red sits in the lowest byte, the page must write it the other way round,
    // as #FF0000.
    root->SetInt(NPropId::kBackgroundColor, 255);  // red in the lowest byte
    root->SetInt(NPropId::kPageWidth, 640);
    root->SetInt(NPropId::kPageHeight, 480);
    root->SetBool(NPropId::kTransparentBackground, true);
    // The page is built in memory and nothing is written, so the folder "/x" need not exist. The
    // page's addresses begin with "./" and leave it out.
    EXPECT_EQ(BuildHtmlPage(MakeHtmlPageValues(*root, "/x/red.swf")), kRedTransparentPage);
}

TEST(HtmlPage, NamesAreEscapedAndEncoded)
{
    struct SCase
    {
        const char* name;
        const char* markup;
        const char* address;
    };
    // The same name is written in two ways: escaped for HTML in the title, id and NAME, and
    // percent-encoded in the movie's address. So "<" becomes "&lt;" in the one and "%3C" in the
    // other, and "?" changes in the address alone.
    const SCase cases[] = {
        {"a?b", "a?b", "./a%3Fb.swf"},
        {"x<y>\"z", "x&lt;y&gt;&quot;z", "./x%3Cy%3E%22z.swf"},
        {"two words", "two words", "./two%20words.swf"},
        {"plain-name_1.v2", "plain-name_1.v2", "./plain-name_1.v2.swf"},
    };
    for (const SCase& c : cases) {
        SHtmlPageValues values;
        values.movieName = wxString::FromUTF8(c.name);
        const std::string page = BuildHtmlPage(values);
        const std::string markup = c.markup;
        const std::string address = c.address;
        EXPECT_NE(page.find("<TITLE>" + markup + "</TITLE>"), std::string::npos) << page;
        EXPECT_NE(page.find("id='" + markup + "'>"), std::string::npos) << page;
        EXPECT_NE(page.find("NAME='" + markup + "'\n"), std::string::npos) << page;
        EXPECT_NE(page.find("VALUE='" + address + "'>"), std::string::npos) << page;
        EXPECT_NE(page.find("src='" + address + "'"), std::string::npos) << page;
    }
    // UTF-8 without a byte-order mark, percent-encoded byte by byte.
    SHtmlPageValues values;
    values.movieName = wxString::FromUTF8("\xC3\xA9t\xC3\xA9");
    const std::string page = BuildHtmlPage(values);
    // A search backwards from position 0 can match just at the very start, so a byte-order mark
    // before the tag would make this fail.
    EXPECT_EQ(page.rfind("<HTML>", 0), 0u);
    EXPECT_NE(page.find("<TITLE>\xC3\xA9t\xC3\xA9</TITLE>"), std::string::npos);
    EXPECT_NE(page.find("./%C3%A9t%C3%A9.swf"), std::string::npos);
    // The notice for pages opened from disk shows an address too, and it needs the same encoding
    // with ".html" at its end.
    EXPECT_NE(page.find("http://localhost:8000/%C3%A9t%C3%A9.html"), std::string::npos);
}

TEST(HtmlPage, PageThatCannotBeWrittenIsReported)
{
    CScriptedDialogsScope dialogs;
    CZoShellDocument document;
    // The folder does not exist, so the page cannot be created; the call has to return false and
    // show one message.
    EXPECT_FALSE(document.WriteHtmlPage("/nonexistent-folder-qz/movie.swf"));
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0], "Failed to save file.");
}

// ---- Files written whole or not at all

// Passes the first limit bytes through, then fails.
class CFailingAfter : public wxFilterOutputStream
{
public:
    CFailingAfter(wxOutputStream& stream, size_t limit) : wxFilterOutputStream(stream), m_limit(limit) {}

private:
    // With a limit of 64, a first write of 40 bytes passes whole; a second one of 40 finds room
    // for 24, passes those and sets the error. m_written never grows beyond m_limit, so the
    // subtraction cannot wrap round. A write that just fills the room succeeds, and the next one
    // fails.
    size_t OnSysWrite(const void* buffer, size_t size) override
    {
        const size_t room = m_limit - m_written;
        const size_t count = size < room ? size : room;
        m_parent_o_stream->Write(buffer, count);
        m_written += count;
        if (count < size)
            m_lasterror = wxSTREAM_WRITE_ERROR;
        return count;
    }

    size_t m_limit;
    size_t m_written = 0;
};

// Hidden files are counted as well, so that a temporary copy whose name begins with a dot is not
// missed.
size_t FilesIn(const wxString& folder)
{
    wxArrayString files;
    return wxDir::GetAllFiles(folder, &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
}

TEST(AtomicFileWrite, FailuresLeaveTheOldFileAndNoTemporary)
{
    CScratchDir dir;
    const wxString path = dir.Path() + "/a.zof";
    CZoShellDocument document;
    ASSERT_EQ(WriteFileAtomically(path, [&](wxOutputStream& out) { return document.SaveToStream(out); }),
              EFileWriteResult::kWritten);
    const std::string before = FileBytes(path);
    // Makes sure that the limits below, 64 and one byte less than the size, really fall inside a
    // document.
    ASSERT_GT(before.size(), 100u);
    // The new content differs from the old, so a failed write that replaced the file would show in
    // the comparison.
    document.GetDocRoot()->SetString(NPropId::kTitle, "changed");

    // The stream breaks before the first byte, after one, in the midst of the content, and one
    // byte short of the old file's size.
    for (const size_t limit : {size_t(0), size_t(1), size_t(64), before.size() - 1}) {
        const auto result = WriteFileAtomically(path, [&](wxOutputStream& out) {
            // The limit sits between the document and the real output, so the bytes let through do
            // reach the temporary file, which then has to be removed.
            CFailingAfter failing(out, limit);
            return document.SaveToStream(failing);
        });
        EXPECT_EQ(result, EFileWriteResult::kWriteFailed) << limit;
        EXPECT_EQ(FileBytes(path), before) << limit;
        EXPECT_EQ(FilesIn(dir.Path()), 1u) << limit;
    }
    // The return type is spelled out because a body that just throws would be deduced as void. One
    // byte is written first, so the exception comes when the temporary file is already in use.
    const auto throwing = [](wxOutputStream& out) -> bool {
        out.Write("x", 1);
        throw std::bad_alloc();
    };
    // The exception must not get out of the call: it is turned into the same result as a failed
    // write, with the same cleaning up.
    EXPECT_EQ(WriteFileAtomically(path, throwing), EFileWriteResult::kWriteFailed);
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_EQ(FilesIn(dir.Path()), 1u);
    // The callback would report success, so the result can come only from the file that could not
    // be created in the missing folder.
    EXPECT_EQ(WriteFileAtomically(dir.Path() + "/missing/b.zof", [](wxOutputStream&) { return true; }),
              EFileWriteResult::kCannotCreate);
}

}  // namespace
