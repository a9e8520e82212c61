// The extags file: extra int tags declared beside the program.
#include "model/props/ExTags.h"
#include "model/props/PropSchema.h"
#include "tests/model/TestObjects.h"

#include <gtest/gtest.h>

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>

#include <cstdlib>
#include <string>

using namespace NPropId;

namespace {

// The tests here write an extags file into a fresh temporary folder, point the tag lookup at that
// folder and then ask for tags by id. Write does the first two steps, RangeOf the third, so a test
// body is mostly file bytes and expected ranges. The folder setting is shared by the whole
// process, so TearDown must reset it.
class ExTagsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X characters in place, so this has to be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/qz-extags-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override
    {
        // The file goes first, because a folder that still holds one cannot be removed.
        wxRemoveFile(Path());
        wxRmdir(m_dir);
        SetExTagFolder(wxString()); // later tests see no extra tags
    }
    wxString Path() const { return wxFileName(m_dir, "extags").GetFullPath(); }
    // Takes a std::string so that contents with zero bytes, such as UTF-16 text, keep their full
    // length.
    void Write(const std::string& bytes)
    {
        // Binary mode keeps the line endings under test exactly as given.
        wxFFile f(Path(), "wb");
        ASSERT_TRUE(f.IsOpened());
        ASSERT_EQ(f.Write(bytes.data(), bytes.size()), bytes.size());
        f.Close();
        // Set again after each write, once the file is closed: a test that writes twice relies on
        // this call to see the new contents.
        SetExTagFolder(m_dir);
    }
    // Gives null for an unknown id, for a tag of another type and for an int tag without a range.
    // The type code is checked before the cast, which checks nothing itself.
    static const TNumericRange<int>* RangeOf(int id)
    {
        const CTagBase* tag = GetTag(id);
        if (!tag || tag->GetTypeCode() != kTypeInt)
            return nullptr;
        return static_cast<const TTag<int>*>(tag)->GetRange();
    }

    wxString m_dir;
};

TEST_F(ExTagsTest, RecordsDeclareIntTags)
{
    Write("integer\t0xA005\t1\t0\t9\n"                 // the heading line declares nothing
          "integer\t0xA001\t5\t1\t10\n"
          "integer\t0xA002\t5\t\t10\n"                   // the empty field keeps its place
          "integer\t0xA001\t7\t0\t100\n"                 // a later record of the same id
          "integer\t0x2110\t5\t1\t10\n"                  // a built-in id
          "\"integer\"\t\"0xA003\"\t\"42\"\t\"\"\t100\n" // quotes around fields
          "integer\t0xA004\t5\t10\t1\n"                  // minimum above maximum
          "Integer\t0xA006\t1\t0\t5\n"                   // the type word is case-sensitive
          "\tinteger\t0xA007\t1\t0\t5\n"                 // a leading TAB is an empty type word
          "integer\t41000\t-3\t-5\t5\textra\tmore\tlast\tignored\n");

    struct { int id; bool declared; int def, min, max; } cases[] = {
        {0xA005, false, 0, 0, 0}, {0xA001, true, 5, 1, 10}, {0xA002, true, 5, 0, 10},
        {0xA003, true, 42, 0, 100}, {0xA004, false, 0, 0, 0}, {0xA006, false, 0, 0, 0},
        {0xA007, false, 0, 0, 0},  {41000, true, -3, -5, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << "id 0x" << c.id);
        const TNumericRange<int>* range = RangeOf(c.id);
        // The assertion leaves the test on a mismatch, so the skip below is reached just for ids
        // that are rightly undeclared.
        ASSERT_EQ(range != nullptr, c.declared);
        if (!range)
            continue;
        EXPECT_EQ(range->GetDefault(), c.def);
        EXPECT_EQ(range->GetMin(), c.min);
        EXPECT_EQ(range->GetMax(), c.max);
    }
    // Compares addresses: the built-in tag itself must come back, not an extra tag with the same
    // id.
    EXPECT_EQ(GetTag(0x2110), &kWidth);

    // An object whose class holds an extra id clamps by its range.
    auto obj = CTestObj::Create({0xA001});
    // The loop above has already asserted that this id has a tag, so the pointer can be
    // dereferenced.
    const auto& tag = static_cast<const TTag<int>&>(*GetTag(0xA001));
    EXPECT_EQ(obj->GetInt(tag), 5);
    obj->SetInt(tag, 50);
    EXPECT_EQ(obj->GetInt(tag), 10);

    const ExTagTable& table = GetExTagTable();
    // Ten lines less the heading leave nine records. Records that declare no tag, such as the one
    // with minimum above maximum, still count.
    ASSERT_EQ(table.size(), 9u);
    // Fields are counted after the type word and the id: -3, -5 and 5 are 0 to 2, so "extra" is 3
    // and "last" is 5.
    EXPECT_EQ(table[8].fields[3], "extra");
    EXPECT_EQ(table[8].fields[5], "last");
}

TEST_F(ExTagsTest, LineEndingsAndEncodings)
{
    // Mixes CR LF with a lone CR. If the lone CR did not end a line, 0xA002 would be swallowed by
    // the record before it.
    Write("heading\r\ninteger\t0xA001\t1\t0\t2\rinteger\t0xA002\t3\t0\t4\r\n");
    EXPECT_NE(RangeOf(0xA001), nullptr);
    EXPECT_NE(RangeOf(0xA002), nullptr);

    // UTF-16 little-endian with its byte-order mark.
    const std::string text = "h\ninteger\t0xA003\t9\t0\t9\n";
    std::string utf16 = "\xFF\xFE";
    for (char c : text) {
        utf16 += c;
        // The zero high byte is appended as a char, since appending it as a string literal would
        // add nothing.
        utf16 += '\0';
    }
    Write(utf16);
    ASSERT_NE(RangeOf(0xA003), nullptr);
    EXPECT_EQ(RangeOf(0xA003)->GetDefault(), 9);
    // This id was in the file written first, so finding it would mean the old table was still in
    // use.
    EXPECT_EQ(RangeOf(0xA001), nullptr);
}

TEST_F(ExTagsTest, MissingOrEmptyFileDeclaresNothing)
{
    SetExTagFolder(m_dir); // no file there
    EXPECT_TRUE(GetExTagTable().empty());
    EXPECT_EQ(GetTag(0xA001), nullptr);
    EXPECT_EQ(GetTag(0x2000), &kTitle);
    Write("");
    EXPECT_TRUE(GetExTagTable().empty());
    Write("only a heading");
    EXPECT_TRUE(GetExTagTable().empty());
}

TEST(ExTagLine, FieldsArePositional)
{
    // Six tabs make seven fields, yet eight entries come back: the type, the id and six more, with
    // the missing one left empty.
    const std::vector<wxString> f = SplitExTagLine("a\t\tb\t\"q\"\t\"qq\"\t\"\"\t");
    ASSERT_EQ(f.size(), 8u);
    EXPECT_EQ(f[0], "a");
    EXPECT_EQ(f[1], "");
    EXPECT_EQ(f[2], "b");
    EXPECT_EQ(f[3], "q");
    EXPECT_EQ(f[4], "qq");
    EXPECT_EQ(f[5], "\"\""); // two characters: kept as they are
    EXPECT_EQ(f[6], "");
    EXPECT_EQ(f[7], "");
    // The space before the number is accepted, and 0x1F is 16 + 15 = 31.
    const SExTagRecord r = ParseExTagRecord("integer\t 0x1F");
    EXPECT_EQ(r.type, "integer");
    EXPECT_EQ(r.id, 31);
}

TEST_F(ExTagsTest, LookedUpInTheProgramFolderNotTheCurrentDirectory)
{
    Write("h\ninteger\t0xA001\t1\t0\t2\n");
    const wxString cwd = wxGetCwd();
    // The current directory now holds a file that declares 0xA001, so a lookup relative to it
    // would find the tag. Both answers are taken before the directory is changed back.
    ASSERT_TRUE(wxSetWorkingDirectory(m_dir));
    SetExTagFolder(wxString());
    const wxString folder = GetExTagFolder();
    const CTagBase* tag = GetTag(0xA001);
    wxSetWorkingDirectory(cwd);
    EXPECT_EQ(folder, wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath());
    EXPECT_EQ(tag, nullptr);
}

} // namespace
