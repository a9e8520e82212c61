// The chunk widths through which the text dialog's field lays out its text:
// the extents they give are those of the chunks measured one after another,
// and a key typed into a long text measures one chunk again, not the text.
#include "dialogs/TextFieldMeasuring.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// A measure that adds up a width of its own for every character, counting
// the characters it was asked to measure.
struct SCountingMeasure
{
    std::size_t measured = 0;
    bool fails = false;

    static int WidthOf(wxUniChar c) { return 3 + static_cast<int>(c.GetValue() % 7); }

    zowx::CTextChunkWidths::Measure Get()
    {
        return [this](const wxString& text, wxArrayInt& widths) {
            measured += text.length();
            widths.clear();
            int x = 0;
            for (const wxUniChar c : text)
                widths.push_back(x += WidthOf(c));
            return !fails;
        };
    }
};

std::vector<int> Added(const wxString& text)
{
    SCountingMeasure whole;
    wxArrayInt widths;
    whole.Get()(text, widths);
    return std::vector<int>(widths.begin(), widths.end());
}

std::vector<int> Of(const wxArrayInt& widths)
{
    return std::vector<int>(widths.begin(), widths.end());
}

// 10,000 characters of words and spaces.
wxString LongText()
{
    const wxString words[] = {"animation ", "stage ", "a ", "timeline ", "letters ", "of ", "page "};
    wxString text;
    for (std::size_t i = 0; text.length() < 10000; ++i)
        text += words[i * 5 % std::size(words)];
    return text.Left(10000);
}

TEST(TextChunkWidths, ExtentsAreThoseOfTheWholeText)
{
    const wxString cases[] = {
        "",
        "x",
        "two words",
        "ends in a space ",
        "  spaces  between  ",
        wxString(150, 'w') + " and a word longer than a chunk",
        wxString::FromUTF8("\xe6\x96\x87\xe5\xad\x97\xe3\x81\xae\xe5\x88\x97 mixed \xef\xbc\xa1\xef\xbc\xa2"),
        LongText(),
    };
    for (const wxString& text : cases) {
        SCOPED_TRACE(text.Left(40).utf8_string());
        zowx::CTextChunkWidths chunks;
        SCountingMeasure measure;
        wxArrayInt widths;
        ASSERT_TRUE(chunks.PartialExtents("Sans 12", text, widths, measure.Get()));
        EXPECT_EQ(Of(widths), Added(text)) << "measured first";
        ASSERT_TRUE(chunks.PartialExtents("Sans 12", text, widths, measure.Get()));
        EXPECT_EQ(Of(widths), Added(text)) << "from the kept chunks";
    }
}

// What a key costs once the text is laid out: typed at the end, in the
// middle or at the start of a text of 10,000 characters, the layout
// measures the chunk the key went into, never the text.
TEST(TextChunkWidths, AKeyInALongTextMeasuresOneChunk)
{
    const wxString text = LongText();
    const struct
    {
        const char* where;
        std::size_t at;
        wxString typed;
    } keys[] = {
        {"end", text.length(), "q"},
        {"middle of a word", 5003, "q"},
        {"a space in the middle", 5003, " "},
        {"start", 0, "q"},
        {"a wide character", 7000, wxString::FromUTF8("\xe5\xad\x97")},
    };
    for (const auto& key : keys) {
        SCOPED_TRACE(key.where);
        zowx::CTextChunkWidths chunks;
        SCountingMeasure measure;
        wxArrayInt widths;
        ASSERT_TRUE(chunks.PartialExtents("Sans 12", text, widths, measure.Get()));
        measure.measured = 0;
        wxString edited = text;
        edited.insert(key.at, key.typed);
        ASSERT_TRUE(chunks.PartialExtents("Sans 12", edited, widths, measure.Get()));
        EXPECT_EQ(Of(widths), Added(edited));
        EXPECT_LE(measure.measured, 2 * std::size_t(64)) << "characters measured again";
    }
}

// The widths taken over from the text measured before stop at its first
// difference: a text shortened, cut in a chunk, grown by a word, or another
// text altogether (after a run in another font) gives the widths its own
// chunks add up to.
TEST(TextChunkWidths, ATextAfterAnotherHasItsOwnWidths)
{
    const wxString text = LongText();
    wxString deleted = text;
    deleted.erase(5003, 1);
    const wxString edits[] = {
        text.Left(text.length() - 1), deleted, text.Left(4999), text + "animation", text + " q",  text,
        wxString("stage ") + text,    "a",     wxString(),      "letters ",         "letters of",
    };
    zowx::CTextChunkWidths chunks;
    SCountingMeasure measure;
    wxArrayInt widths;
    ASSERT_TRUE(chunks.PartialExtents("Sans 12", text, widths, measure.Get()));
    for (const wxString& edited : edits) {
        SCOPED_TRACE(edited.Left(20).utf8_string() + "... of " + std::to_string(edited.length()));
        ASSERT_TRUE(chunks.PartialExtents("Sans 12", edited, widths, measure.Get()));
        EXPECT_EQ(Of(widths), Added(edited));
        ASSERT_TRUE(chunks.PartialExtents("Serif 9", "timeline", widths, measure.Get()));
    }
}

TEST(TextChunkWidths, EachFontHasItsOwnChunksAndAFailedMeasureIsSaid)
{
    zowx::CTextChunkWidths chunks;
    SCountingMeasure measure;
    wxArrayInt widths;
    ASSERT_TRUE(chunks.PartialExtents("Sans 12", "same words", widths, measure.Get()));
    measure.measured = 0;
    ASSERT_TRUE(chunks.PartialExtents("Serif Bold 20", "same words", widths, measure.Get()));
    EXPECT_EQ(measure.measured, 10u) << "another font measures again";
    measure.fails = true;
    EXPECT_FALSE(chunks.PartialExtents("Serif Bold 20", "new words", widths, measure.Get()));
    EXPECT_TRUE(chunks.PartialExtents("Serif Bold 20", "same words", widths, measure.Get())) << "kept";
}

// The extent of a line's text comes from the same chunks: the widths added
// up and the tallest chunk's height, descent and leading; a text with a
// control character, or none, is measured whole every time.
TEST(TextChunkWidths, TextExtentsAddTheChunksUpAndMeasureOnlyNewOnes)
{
    std::size_t measured = 0;
    std::size_t whole = 0;
    const zowx::CTextChunkWidths::MeasureExtent measure = [&](const wxString& text,
                                                              zowx::CTextChunkWidths::SExtent& extent) {
        ++whole;
        measured += text.length();
        extent.width = 0;
        for (const wxUniChar c : text)
            extent.width += SCountingMeasure::WidthOf(c);
        // Capitals stand taller and reach lower, as another font's would.
        const bool tall = text.find_first_of("ABC") != wxString::npos;
        extent.height = tall ? 20 : 15;
        extent.descent = tall ? 5 : 3;
        extent.leading = 1;
        return true;
    };
    const auto widthOf = [](const wxString& text) {
        int width = 0;
        for (const wxUniChar c : text)
            width += SCountingMeasure::WidthOf(c);
        return width;
    };
    zowx::CTextChunkWidths chunks;
    zowx::CTextChunkWidths::SExtent extent;
    ASSERT_TRUE(chunks.TextExtent("Sans 12", "small words and A tall one", extent, measure));
    EXPECT_EQ(extent.width, widthOf("small words and A tall one"));
    EXPECT_EQ(extent.height, 20);
    EXPECT_EQ(extent.descent, 5);
    EXPECT_EQ(extent.leading, 1);
    ASSERT_TRUE(chunks.TextExtent("Sans 12", "small words", extent, measure));
    EXPECT_EQ(extent.height, 15) << "no tall chunk";

    const wxString text = LongText() + " ";
    ASSERT_TRUE(chunks.TextExtent("Sans 12", text, extent, measure));
    measured = 0;
    ASSERT_TRUE(chunks.TextExtent("Sans 12", text + "stagex", extent, measure));
    EXPECT_EQ(extent.width, widthOf(text + "stagex"));
    EXPECT_EQ(measured, 6u) << "only the new chunk";

    for (const wxString& odd : {wxString(), wxString("tab\there"), wxString("two\nlines")}) {
        whole = 0;
        ASSERT_TRUE(chunks.TextExtent("Sans 12", odd, extent, measure));
        ASSERT_TRUE(chunks.TextExtent("Sans 12", odd, extent, measure));
        EXPECT_EQ(whole, 2u) << odd;
        EXPECT_EQ(extent.width, widthOf(odd));
    }
}

}  // namespace
