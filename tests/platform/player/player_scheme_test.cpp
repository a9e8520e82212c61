// What the player's web view is served: the page, the player's files and the
// files under the movie's folder, nothing else.
#include "platform/player/PlayerProbe.h"
#include "platform/player/PlayerScheme.h"

#include "tests/foundation/TempDir.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <unistd.h>

using namespace NPlayer;

namespace {

// Checks how the addresses asked for by the player's web view turn into files. ResolveAddress has
// to give the page, a file inside the player's or the movie's folder, or nothing; MovieAddress
// goes the other way, and its result must resolve to the same movie. ProbePlayer is asked as the
// player's files appear one by one. Each test lays out its own scratch folder with this helper,
// whose files hold a single letter because only their names and places matter.
void WriteFile(const wxString& path)
{
    wxFFile file(path, "w");
    ASSERT_TRUE(file.IsOpened()) << path;
    file.Write("x");
}

} // namespace

TEST(PlayerScheme, ServesOnlyWhatLiesInItsFolders)
{
    CScratchDir dir;
    const wxString player = dir.Path() + "/ruffle";
    const wxString movies = dir.Path() + "/movies";
    ASSERT_TRUE(wxFileName::Mkdir(player));
    ASSERT_TRUE(wxFileName::Mkdir(movies + "/sub", 0700, wxPATH_MKDIR_FULL));
    WriteFile(player + "/ruffle.js");
    WriteFile(player + "/core.wasm");
    WriteFile(movies + "/a b.swf");
    WriteFile(movies + "/sub/info.txt");
    // Lies beside the two served folders, as the target that the refused addresses below try to
    // reach.
    WriteFile(dir.Path() + "/secret.txt");
    // One link leads out of the movie folder and the next stays inside. The first must be refused
    // and the second served under its target's path, so links have to be followed before the
    // folder is checked.
    ASSERT_EQ(symlink((dir.Path() + "/secret.txt").fn_str(), (movies + "/link.txt").fn_str()), 0);
    ASSERT_EQ(symlink((movies + "/sub/info.txt").fn_str(), (movies + "/inner.txt").fn_str()), 0);

    const wxString base = "qzplayer://app/";
    struct SCase
    {
        wxString address;
        SServedFile::EKind kind;
        // The expected file on disk, empty for the page and for refused addresses.
        wxString path;
        wxString mime;
    } cases[] = {
        {base + "page.html", SServedFile::kPage, "", "text/html"},
        {base + "page.html?x=1#top", SServedFile::kPage, "", "text/html"},
        {base + "ruffle/ruffle.js", SServedFile::kFile, player + "/ruffle.js", "text/javascript"},
        {base + "ruffle/core.wasm", SServedFile::kFile, player + "/core.wasm", "application/wasm"},
        {base + "movie/a%20b.swf", SServedFile::kFile, movies + "/a b.swf", "application/x-shockwave-flash"},
        {base + "movie/sub/info.txt", SServedFile::kFile, movies + "/sub/info.txt", "text/plain"},
        {base + "movie/inner.txt", SServedFile::kFile, movies + "/sub/info.txt", "text/plain"},
        {base + "movie/../secret.txt", SServedFile::kNone, "", ""},
        {base + "movie/%2E%2E/secret.txt", SServedFile::kNone, "", ""},
        {base + "movie/sub/..%2F..%2Fsecret.txt", SServedFile::kNone, "", ""},
        {base + "movie/link.txt", SServedFile::kNone, "", ""},
        {base + "movie/missing.swf", SServedFile::kNone, "", ""},
        {base + "movie/sub", SServedFile::kNone, "", ""},
        {base + "movie//etc/passwd", SServedFile::kNone, "", ""},
        {base + "movie/a%00b.swf", SServedFile::kNone, "", ""},
        {base + "ruffle/../movies/a%20b.swf", SServedFile::kNone, "", ""},
        {base + "other/x", SServedFile::kNone, "", ""},
        {"qzplayer://elsewhere/page.html", SServedFile::kNone, "", ""},
        {"file:///etc/passwd", SServedFile::kNone, "", ""},
    };
    for (const SCase& c : cases) {
        // Escapes must be decoded before the folder check: "sub/..%2F..%2Fsecret.txt" becomes
        // "sub/../../secret.txt", which climbs out of the movie folder.
        const SServedFile served = ResolveAddress(c.address, player, movies);
        EXPECT_EQ(served.kind, c.kind) << c.address;
        EXPECT_EQ(served.path, c.path) << c.address;
        EXPECT_EQ(served.mimeType, c.mime) << c.address;
    }
}

TEST(PlayerScheme, MovieAddressesEscapeTheirSegments)
{
    CScratchDir dir;
    ASSERT_TRUE(wxFileName::Mkdir(dir.Path() + "/m n", 0700));
    const wxString movie = dir.Path() + "/m n/summer \"1\" &.swf";
    WriteFile(movie);
    // Each segment is escaped by itself, so the slashes stay: a space becomes %20, a quote %22 and
    // an ampersand %26.
    const wxString address = MovieAddress(movie, dir.Path());
    EXPECT_EQ(address, "qzplayer://app/movie/m%20n/summer%20%221%22%20%26.swf");
    EXPECT_EQ(ResolveAddress(address, dir.Path(), dir.Path()).path, movie) << "the address serves the movie";
    EXPECT_TRUE(MovieAddress(movie, dir.Path() + "/m n/other").empty()) << "not under the root";
    const std::string page = MakePlayerPage(address);
    // The address stands inside a quoted string of the page's script, where a bare quote from a
    // file name would end the string early.
    EXPECT_NE(page.find("load(\"" + std::string(address.utf8_str()) + "\")"), std::string::npos);
    EXPECT_NE(page.find("allowNetworking: \"none\""), std::string::npos);
}

TEST(PlayerProbe, PlayerFilesMustBeThere)
{
    CScratchDir dir;
    const wxString player = dir.Path() + "/ruffle";
    // The probe takes the folder that holds "ruffle", not "ruffle" itself.
    EXPECT_FALSE(ProbePlayer(dir.Path()).available);
    EXPECT_FALSE(ProbePlayer(dir.Path()).missing.empty());
    ASSERT_TRUE(wxFileName::Mkdir(player));
    WriteFile(player + "/ruffle.js");
    EXPECT_FALSE(ProbePlayer(dir.Path()).available) << "no WebAssembly module";
    WriteFile(player + "/core.wasm");
    const SPlayerProbe probe = ProbePlayer(dir.Path());
    // With the files there, the answer is the web view's.
    EXPECT_TRUE(probe.available || probe.missing.Contains("WebKit")) << probe.missing;
}
