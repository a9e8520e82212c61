// Names whose bytes are not UTF-8: read from a command line, they open,
// save and cross the hand-off as text and come back as the same bytes; only
// the shown form has the replacement character.
#include "foundation/base/AtomicFileWrite.h"
#include "foundation/base/FileNames.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/strconv.h>

#include <sys/stat.h>

#include <fstream>
#include <string>

namespace
{

class FileNamesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = wxConvFileName;
        zowx::UseByteExactFileNames();
    }
    void TearDown() override { wxConvFileName = m_previous; }

    // The folder's path as bytes, then a name of Latin-1 bytes.
    std::string RawPath(const char* rawName) const { return std::string(m_dir.Path().fn_str()) + "/" + rawName; }

    CScratchDir m_dir;
    wxMBConv* m_previous = nullptr;
};

bool ExistsAsBytes(const std::string& raw)
{
    struct stat info;
    return ::stat(raw.c_str(), &info) == 0;
}

TEST_F(FileNamesTest, NamesThatAreNotUtf8OpenSaveTravelAndShow)
{
    const std::string raw = RawPath("caf\xE9.zof");
    std::ofstream(raw) << "x";
    const wxArrayString args = zowx::SplitCommandLine(std::string("quorvex\0", 8) + raw + '\0');
    ASSERT_EQ(args.size(), 2u);
    EXPECT_EQ(args[0], "quorvex");
    EXPECT_TRUE(wxFileName::FileExists(args[1])) << "the argument names the file";
    EXPECT_EQ(std::string(args[1].fn_str()), raw);

    // Saved under such a name: the bytes on disk are the name's bytes.
    const std::string savedRaw = RawPath("\xFF\xFEsaved.zof");
    const wxString saved(savedRaw.c_str(), *wxConvFileName);
    EXPECT_EQ(WriteFileAtomically(saved, [](wxOutputStream& out) { return out.Write("y", 1).LastWrite() == 1; }),
              EFileWriteResult::kWritten);
    EXPECT_TRUE(ExistsAsBytes(savedRaw));

    // The hand-off carries UTF-8 text: the same name comes back.
    const wxScopedCharBuffer utf8 = args[1].utf8_str();
    const wxString received = wxString::FromUTF8(utf8.data(), utf8.length());
    EXPECT_EQ(std::string(received.fn_str()), raw);

    // Shown with the replacement character, and nothing else changed.
    const wxString shown = zowx::ShownFileName(wxFileName(args[1]).GetFullName());
    EXPECT_EQ(shown, wxString::FromUTF8("caf\xEF\xBF\xBD.zof"));
    EXPECT_EQ(zowx::ShownFileName("plain-\xC3\xA9.zof"), "plain-\xC3\xA9.zof");
}

TEST_F(FileNamesTest, TheProgramsOwnArgumentsAreRead)
{
    const wxArrayString args = zowx::GetProgramArguments(wxArrayString());
    ASSERT_FALSE(args.empty());
    EXPECT_TRUE(args[0].EndsWith("foundation_tests")) << args[0];
}

// The system's arguments where they hold all the toolkit kept, in order
// (the toolkit drops a name that is not UTF-8 and takes out its own
// options); the toolkit's where it was given others than the process's.
TEST_F(FileNamesTest, TheSystemsArgumentsAreTakenWhereTheyHoldTheToolkits)
{
    const auto list = [](std::initializer_list<const char*> items) {
        wxArrayString out;
        for (const char* item : items)
            out.Add(item);
        return out;
    };
    const wxString odd("caf\xE9.zof", *wxConvFileName);
    wxArrayString withOdd = list({"quorvex", "--sync"});
    withOdd.Add(odd);
    const struct
    {
        const char* what;
        wxArrayString system;
        wxArrayString toolkit;
        bool systems;
    } cases[] = {
        {"the same", list({"quorvex", "a.zof"}), list({"quorvex", "a.zof"}), true},
        {"a name dropped by the toolkit", withOdd, list({"quorvex"}), true},
        {"an option the toolkit took", list({"quorvex", "--sync", "a.zof"}), list({"quorvex", "a.zof"}), true},
        {"an argument the system lacks", list({"quorvex"}), list({"quorvex", "a.zof"}), false},
        {"another order", list({"quorvex", "b.zof", "a.zof"}), list({"quorvex", "a.zof", "b.zof"}), false},
        {"nothing from the system", wxArrayString(), list({"quorvex", "a.zof"}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(zowx::ChooseProgramArguments(c.system, c.toolkit), c.systems ? c.system : c.toolkit);
    }
}

}  // namespace
