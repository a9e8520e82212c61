// The property pane's glue without windows: the caption and unit of every
// property id, the generators of each row and the choice words, ids found
// only in the extension table or nowhere, and the page kind marker.
#include "view_controls_fakes.h"

#include "view/PropertyGlue.h"
#include "foundation/base/CommandIds.h"
#include "model/props/ExTags.h"
#include "tests/foundation/TempDir.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <climits>
#include <map>
#include <string>

using namespace view_test;

namespace
{

// The kinds of a row, as a string of generator letters: p pre text, s spin,
// t text, d disabled text, P post text, c check box, x disabled check box,
// b choice, k colour.
std::string Shape(const CtrlGeneratorList& list)
{
    // Each generator adds exactly one letter, so the length of the string is also the number of
    // generators in the list. The first cast that succeeds decides the letter, and a cast also
    // succeeds for a derived class, so the order of the branches matters if one generator class is
    // ever derived from another. A disabled colour button gives K, and a class outside the chain
    // gives a question mark, which makes the comparison fail visibly.
    std::string shape;
    for (const auto& g : list) {
        if (dynamic_cast<C_MV::CPreStaticTextGenerator*>(g.get()))
            shape += 'p';
        else if (dynamic_cast<C_MV::CPostStaticTextGenerator*>(g.get()))
            shape += 'P';
        else if (dynamic_cast<C_MV::CSpinCtrlGenerator*>(g.get()))
            shape += 's';
        else if (dynamic_cast<C_MV::CTextCtrlGenerator*>(g.get()))
            shape += g->IsDisabled() ? 'd' : 't';
        else if (dynamic_cast<C_MV::CCheckBoxGenerator*>(g.get()))
            shape += g->IsDisabled() ? 'x' : 'c';
        else if (dynamic_cast<C_MV::CComboBoxGenerator*>(g.get()))
            shape += 'b';
        else if (dynamic_cast<C_MV::CColorPickerButtonGenerator*>(g.get()))
            shape += g->IsDisabled() ? 'K' : 'k';
        else
            shape += '?';
    }
    return shape;
}

// The keys are the capital letters used as kinds in kRows. Words are compared by position, so
// their order counts as much as their spelling. One list can serve several ids: C is expected for
// both 0x9051 and 0x9081. F and G differ in their last two words alone, large against big, and
// must stay apart.
const std::map<char, std::vector<std::string>> kLists = {
    {'A', {"Normal Order", "Reverse Order", "Random"}},
    {'B', {"Vertex", "Before Collision", "After Collision"}},
    {'C', {"Small", "Slightly small", "Normal", "Slightly big", "Big"}},
    {'D', {"Horizontal", "Vertical", "Both"}},
    {'E', {"Horizontal", "Vertical"}},
    {'F', {"[None]", "Small", "Slightly small", "Slightly large", "Large"}},
    {'G', {"[None]", "Small", "Slightly small", "Slightly big", "Big"}},
    {'H', {"Small", "Slightly small", "Normal", "Slightly large", "Large"}},
    {'I', {"Simultaneously", "Short", "Slightly short", "Slightly long", "Long"}},
    {'J', {"Short", "Slightly short", "Normal", "Slightly long", "Long"}},
    {'K', {"Very small", "Small", "Slightly small", "Equal size", "Slightly big", "Big", "Very big"}},
    {'L', {"Very small", "Small", "Slightly small", "Slightly big", "Big", "Very big"}},
    {'M', {"Close", "Slightly close", "Normal", "Slightly far", "Far"}},
    {'N', {"Slightly top", "Slanted upward", "Side", "Slanted downward", "Slightly bottom"}},
    {'O', {"Up", "Down"}},
    {'P', {"Right", "Left"}},
    {'Q', {"Clockwise", "Counterclockwise"}},
    {'R', {"Flash Player 9", "Flash Player 8", "Flash Player 7", "Flash Lite 2.1", "Flash Lite 2.0", "Flash Lite 1.1"}},
    {'S', {"Slow", "Normal", "Rapid"}},
};

// n number, c check box, t text, k colour, or the letter of a choice list.
struct SRow
{
    // Goes to both GetPropertyCaption and CreatePropertyControl, so the bare caption and the built
    // row are checked for the same id.
    int id;
    // Written without the colon, which belongs to the pre text: "Width" is expected as "Width :"
    // in front of a spin control, while a check box shows its caption unchanged.
    const wchar_t* caption;
    // An empty string stands for no unit. It must not be null, because the test reads its first
    // character.
    const wchar_t* unit;
    char kind;
};

// Each entry is run twice, writable and read only. An empty caption still expects a pre text:
// 0x2012 has the shape "pt", and its first generator must read " :".
const SRow kRows[] = {
    {0x2000, L"Title", L"", 't'},
    {0x2003, L"Background Color", L"", 'k'},
    {0x200F, L"Publish", L"", 'c'},
    {0x2010, L"Display on Editing Window", L"", 'c'},
    {0x2011, L"Prohibit Change", L"", 'c'},
    {0x2012, L"", L"", 't'},
    {0x2013, L"Show Move Transition", L"", 'c'},
    {0x2110, L"Width", L"Pixel", 'n'},
    {0x2111, L"Height", L"Pixel", 'n'},
    {0x2112, L"Center Location (X)", L"Pixel", 'n'},
    {0x2113, L"Center Location (Y)", L"Pixel", 'n'},
    {0x2116, L"Transform", L"\u00B0", 'n'},
    {0x2121, L"Flip", L"", 'c'},
    {0x2122, L"Rotation", L"\u00B0", 'n'},
    {0x2123, L"Angle", L"\u00B0", 'n'},
    {0x2133, L"Length of Line", L"Pixel", 'n'},
    {0x3000, L"Beginning Frame", L"", 'n'},
    {0x3001, L"Number of Frames", L"", 'n'},
    {0x3002, L"Automate Number of Frames", L"", 'c'},
    {0x3003, L"The number of frames per exposure", L"", 'n'},
    {0x4000, L"Width of Page", L"Pixel", 'n'},
    {0x4001, L"Height of Page", L"Pixel", 'n'},
    {0x4009, L"Playback Speed", L"frames/second", 'n'},
    {0x4011, L"Read Protect", L"", 'c'},
    {0x4012, L"Compression", L"", 'c'},
    {0x4013, L"JPEG Quality", L"%", 'n'},
    {0x4014, L"Synchronize Movie with Sound", L"", 'c'},
    {0x4015, L"Loading Page", L"", 'c'},
    {0x4017, L"Output HTML File", L"", 'c'},
    {0x4020, L"Transparent Background", L"", 'c'},
    {0x4201, L"Loop", L"", 'c'},
    {0x4202, L"Mask Area Outside the Range", L"", 'c'},
    {0x4203, L"Show previous exposure", L"", 'c'},
    {0x4210, L"Flash version", L"", 'R'},
    {0x5001, L"Pause at the End", L"", 'c'},
    {0x5002, L"Automate Number of Frames", L"", 'c'},
    {0x5101, L"Show previous exposure", L"", 'n'},
    {0x6001, L"Opacity", L"", 'n'},
    {0x6200, L"Width of Edge", L"Pixel", 'n'},
    {0x6201, L"Rounded Corner", L"", 'n'},
    {0x6202, L"Number of Vertices", L"", 'n'},
    {0x6203, L"Width of Line", L"Pixel", 'n'},
    {0x6211, L"Concave", L"%", 'n'},
    {0x6501, L"Unite with the Above Mask", L"", 'c'},
    {0x7000, L"Starting Motion", L"", 'S'},
    {0x7001, L"Ending Motion", L"", 'S'},
    {0x7011, L"", L"", 't'},
    {0x9000, L"Angle of First Item", L"\u00B0", 'n'},
    {0x9001, L"Angle of Last Item", L"\u00B0", 'n'},
    {0x9010, L"Travel Distance", L"Pixel", 'n'},
    {0x9011, L"Horizontal Distance", L"Pixel", 'n'},
    {0x9012, L"Vertical Distance", L"Pixel", 'n'},
    {0x9016, L"Enlarge", L"%", 'n'},
    {0x9017, L"Enlarge (Width)", L"%", 'n'},
    {0x9018, L"Enlarge (Height)", L"%", 'n'},
    {0x9020, L"Linear", L"", 'c'},
    {0x9021, L"Order", L"", 'A'},
    {0x9030, L"Interval", L"%", 'n'},
    {0x9033, L"Bound", L"%", 'n'},
    {0x9034, L"Smashing Collision", L"%", 'n'},
    {0x9035, L"Starting Position", L"", 'B'},
    {0x9036, L"Ending Position", L"", 'B'},
    {0x9040, L"Random Number Pattern", L"", 'n'},
    {0x9050, L"Number of actions", L"", 'n'},
    {0x9051, L"Level", L"", 'C'},
    {0x9052, L"Direction of the motion", L"", 'D'},
    {0x9053, L"Direction", L"", 'E'},
    {0x9054, L"Number of rotations", L"", 'n'},
    {0x9060, L"Fade in", L"", 'c'},
    {0x9061, L"Fade out", L"", 'c'},
    {0x9062, L"Direction", L"O\u2019clock", 'n'},
    {0x9063, L"Axis angle", L"O\u2019clock", 'n'},
    {0x9064, L"Afterimage", L"", 'F'},
    {0x9068, L"Energy", L"", 'G'},
    {0x9069, L"Number of streaks", L"", 'H'},
    {0x9080, L"Number of curves", L"", 'n'},
    {0x9081, L"Size of the curve", L"", 'C'},
    {0x9090, L"Timing between characters", L"", 'I'},
    {0x9091, L"Timing between characters", L"", 'J'},
    {0x9093, L"Zoom in/out", L"", 'K'},
    {0x9094, L"Zoom in/out", L"", 'L'},
    {0x9095, L"Travel distance", L"", 'M'},
    {0x9096, L"Starting point", L"", 'N'},
    {0x9097, L"Vertical direction", L"", 'O'},
    {0x9098, L"Horizontal direction", L"", 'P'},
    {0x9099, L"Rotation direction", L"", 'Q'},
    {0x909A, L"Change in size", L"", 'F'},
    {0x909B, L"Maintain aspect ratio", L"", 'c'},
    {0x909C, L"Change angle", L"", 'F'},
    {0x909D, L"Change shape", L"", 'F'},
    {0x909E, L"Move horizontally", L"", 'F'},
    {0x909F, L"Move vertically", L"", 'F'},
};

// The row shape of a kind, writable and read only.
std::pair<std::string, std::string> ShapesOf(char kind, bool withUnit)
{
    // A number row ends in a post text even if its unit is empty, so 0x3000 expects "psP" with an
    // empty last text. Read only, its spin control gives way to a disabled text field, hence
    // "pdP". The default branch takes the capital letters of the choice lists.
    switch (kind) {
    case 'n':
        return {"psP", "pdP"};
    case 'c':
        return {"c", "x"};
    case 't':
        // Both arms of the conditional need one common type, which braced lists cannot give, so
        // make_pair is spelled out here and the result converts to a pair of strings.
        return withUnit ? std::make_pair("ptP", "pdP") : std::make_pair("pt", "pd");
    case 'k':
        return {"pk", "pK"};
    default:
        return {"pb", "pb"};  // a choice is never disabled
    }
}

TEST(PropertyGlue, EveryTableIdHasItsCaptionUnitAndControls)
{
    for (const SRow& row : kRows) {
        // The expectations below do not print the id themselves; the trace adds it in hexadecimal,
        // as it is written in kRows.
        SCOPED_TRACE(wxString::Format("0x%04X", row.id).ToStdString());
        const SPropertyCaption caption = GetPropertyCaption(row.id);
        EXPECT_EQ(caption.caption, wxString(row.caption));
        EXPECT_EQ(caption.unit, wxString(row.unit));
        const auto shapes = ShapesOf(row.kind, row.unit[0] != 0);
        // The list is declared inside this loop, so the generators of the writable pass cannot be
        // counted in the read only one.
        for (bool readOnly : {false, true}) {
            CtrlGeneratorList list;
            CreatePropertyControl(list, row.id, readOnly);
            EXPECT_EQ(Shape(list), readOnly ? shapes.second : shapes.first) << (readOnly ? "read only" : "");
            // Calling front or back on an empty list is undefined. The shape comparison has
            // already reported the failure, so the loop can go on to the next case.
            if (list.empty())
                continue;
            // Rows with a separate caption start with a pre text. A check box row has none, since
            // the box carries the caption as its own label, so this cast yields null there and the
            // next check applies.
            if (auto* pre = dynamic_cast<C_MV::CPreStaticTextGenerator*>(list.front().get())) {
                EXPECT_EQ(pre->GetText(), wxString(row.caption) + " :");
            }
            if (auto* check = dynamic_cast<C_MV::CCheckBoxGenerator*>(list.front().get())) {
                EXPECT_EQ(check->GetLabel(), wxString(row.caption));
            }
            // The last generator is a post text in the number rows, which makes this the check
            // that the unit reaches the control list as well as the caption record.
            if (auto* post = dynamic_cast<C_MV::CPostStaticTextGenerator*>(list.back().get())) {
                EXPECT_EQ(post->GetText(), wxString(row.unit));
            }
            // Capital letters mark the choice lists; the lower case kinds n, c, t and k lie
            // outside this range. A list added after S needs the upper bound moved, or its words
            // would go unchecked.
            if (row.kind >= 'A' && row.kind <= 'S') {
                auto* choice = dynamic_cast<C_MV::CComboBoxGenerator*>(list.back().get());
                // A failed ASSERT leaves the whole test, so the remaining rows are not run. It is
                // used here because the pointer is dereferenced right below.
                ASSERT_NE(choice, nullptr);
                const auto& words = kLists.at(row.kind);
                // The sizes must agree before the words are compared by index; a shorter list
                // would otherwise be read past its end.
                ASSERT_EQ(choice->GetWords().size(), words.size());
                for (size_t i = 0; i < words.size(); ++i)
                    EXPECT_EQ(choice->GetWords()[i].utf8_string(), words[i]) << row.kind << i;
                // The Flash version is the one choice with the fixed id 100. The others carry -1,
                // which is wxID_ANY.
                EXPECT_EQ(choice->GetId(), row.id == 0x4210 ? 100 : -1);
            }
        }
    }
}

TEST(PropertyGlue, IdsAndValuesOfTheControls)
{
    // Title's field has id 100, the other text fields any id.
    CtrlGeneratorList title;
    CreatePropertyControl(title, 0x2000, false);
    // Index 1 is the field itself, as index 0 holds the caption's pre text in a row of shape "pt".
    EXPECT_EQ(title[1]->GetId(), 100);
    CtrlGeneratorList other;
    CreatePropertyControl(other, 0x7011, false);
    EXPECT_EQ(other[1]->GetId(), -1);

    // The Flash version's values are the players' codes, other choices
    // their positions.
    CtrlGeneratorList version;
    CreatePropertyControl(version, 0x4210, false);
    const auto* players = dynamic_cast<C_MV::CComboBoxGenerator*>(version[1].get());
    ASSERT_NE(players, nullptr);
    // The values run parallel to the words of list R, so "Flash Player 9" goes with 90 and "Flash
    // Lite 1.1" with 11. Moving a word without its value would store the wrong player.
    EXPECT_EQ(wxJoin(players->GetValues(), ','), "90,80,70,21,20,11");
    CtrlGeneratorList motion;
    CreatePropertyControl(motion, 0x7000, false);
    // The three words Slow, Normal and Rapid stand for 0, 1 and 2, simply their places in list S.
    EXPECT_EQ(wxJoin(dynamic_cast<C_MV::CComboBoxGenerator*>(motion[1].get())->GetValues(), ','), "0,1,2");
}

TEST(PropertyGlue, SpinRangesComeFromTheTags)
{
    struct
    {
        int id;
        int min;
        int max;
    } cases[] = {
        {0x3003, 1, 16000},          // an int range as it is
        {0x4009, 1, 120},            // a double range truncated
        {0x2112, -5760, 5760},       // negative bounds
        {0x9040, INT_MIN, INT_MAX},  // a tag without a range
    };
    for (const auto& c : cases) {
        CtrlGeneratorList list;
        CreatePropertyControl(list, c.id, false);
        // Caption, spin control and unit make three generators. The size is asserted first because
        // the next line reads index 1.
        ASSERT_EQ(list.size(), 3u) << c.id;
        const auto* spin = dynamic_cast<C_MV::CSpinCtrlGenerator*>(list[1].get());
        ASSERT_NE(spin, nullptr) << c.id;
        EXPECT_EQ(spin->GetMin(), c.min) << c.id;
        EXPECT_EQ(spin->GetMax(), c.max) << c.id;
    }
}

// Gives each test an extension table of its own in a scratch folder. The folder is set through a
// free function and not on an object, so the setting would outlive the fixture unless TearDown
// replaced it.
class PropertyExtensionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Binary mode keeps the line ends as plain newlines on every platform, so the table has
        // the same bytes everywhere.
        wxFFile file(wxFileName(m_dir.Path(), "extags").GetFullPath(), "wb");
        // The columns are separated by tabs. In the Sparkle count row, 0 and 50 come back as the
        // spin control's limits, "sparks" as the unit, and the last column, Number, makes it a
        // spin control. The two adjoining tabs in the Sparkle name row are an empty unit. The last
        // row takes an id the view already knows, to show which table has precedence.
        file.Write(wxString("heading\n"
                            "integer\t0xA101\t5\t0\t50\tSparkle count\tsparks\tNumber\n"
                            "integer\t0xA102\t1\t0\t9\tSparkle name\t\tText\n"
                            "integer\t0x2000\t0\t0\t1\tNot the title\tx\tNumber\n"),
                   wxConvUTF8);
        // Closing writes out what is still buffered, so the table is complete on disk before the
        // folder is announced.
        file.Close();
        NPropId::SetExTagFolder(m_dir.Path());
    }
    // Runs before m_dir is destroyed, so later tests do not go on looking in this fixture's
    // folder.
    void TearDown() override { NPropId::SetExTagFolder(wxString()); }

    CScratchDir m_dir;
};

TEST_F(PropertyExtensionTest, ExtensionAndUnknownIds)
{
    struct
    {
        int id;
        const char* caption;
        const char* unit;
        // The shape of the writable row. Without a unit, a text row has no post text, so Sparkle
        // name expects "pt" and not "ptP".
        std::string shape;
    } cases[] = {
        {0xA101, "Sparkle count", "sparks", "psP"},  // kind Number: a spin control
        {0xA102, "Sparkle name", "", "pt"},          // any other kind: a text field
        {0x2000, "Title", "", "pt"},                 // the view's table wins
        {0xB0B0, "UNDEFINED", "", "pt"},             // nowhere
    };
    for (const auto& c : cases) {
        const SPropertyCaption caption = GetPropertyCaption(c.id);
        EXPECT_EQ(caption.caption, c.caption) << c.id;
        EXPECT_EQ(caption.unit, c.unit) << c.id;
        CtrlGeneratorList list;
        CreatePropertyControl(list, c.id, false);
        EXPECT_EQ(Shape(list), c.shape) << c.id;
    }
    CtrlGeneratorList spin;
    CreatePropertyControl(spin, 0xA101, false);
    const auto* range = dynamic_cast<C_MV::CSpinCtrlGenerator*>(spin[1].get());
    ASSERT_NE(range, nullptr);
    // These limits come from the fourth and fifth columns of the Sparkle count row.
    EXPECT_EQ(range->GetMin(), 0);
    EXPECT_EQ(range->GetMax(), 50);
}

TEST(PropertyGlue, PagesOfPadsAndFlipAnimationsAreMarked)
{
    struct
    {
        // Three states are needed: true for a drawing pad, false for a flip animation, and no
        // value for an entry that is neither.
        std::optional<bool> padFlag;
        int level;
        int kind;
    } cases[] = {{true, NSelectionLevel::kPages, CZoPage::kPageKindDrawingPad},
                 {false, NSelectionLevel::kPages, CZoPage::kPageKindFlipAnimation},
                 {std::nullopt, NSelectionLevel::kPages, 0},
                 {true, NSelectionLevel::kLibrary, 0}};
    for (const auto& c : cases) {
        // A new bench for each case starts with its own log, which lets the log be compared as a
        // whole at the end.
        SControlsBench b;
        b.frame.owned.padFlag = c.padFlag;
        b.Show(kEntryFlip, 1);
        b.view.GetSelectionModel().SetLevel(c.level);
        b.view.UpdatePropertyPane(true);
        // The marker needs both the page level and a pad flag. The last case has the flag set to
        // true but stands at the library level, so 0 is expected.
        EXPECT_EQ(b.flip->GetPage(1)->GetPageKind(), c.kind) << c.level;
        // Both property pages are refreshed once, in this order, whatever the marker turns out to
        // be.
        EXPECT_EQ(b.log, (Log{"props 0", "props 1"}));
    }
}

}  // namespace

namespace
{

TEST(PropertyGlue, CommitPropertiesWhileAFieldHoldsAnEdit)
{
    SControlsBench b;
    // Panes are present but no field holds an edit yet, so there is nothing to commit.
    EXPECT_FALSE(b.Update(ID_COMMIT_PROPERTIES).enabled);
    b.frame.owned.modified = true;
    EXPECT_TRUE(b.Update(ID_COMMIT_PROPERTIES).enabled);
    b.Post(ID_COMMIT_PROPERTIES);
    EXPECT_EQ(b.frame.owned.commits, 1);
    // The edit is still marked as pending here; taking the panes away is enough to disable the
    // command.
    b.frame.withPanes = false;
    EXPECT_FALSE(b.Update(ID_COMMIT_PROPERTIES).enabled);
    b.Post(ID_COMMIT_PROPERTIES);
    // The count stays at 1, so a command posted without panes must be ignored by the handler and
    // must not reach a pane.
    EXPECT_EQ(b.frame.owned.commits, 1);
}

}  // namespace
