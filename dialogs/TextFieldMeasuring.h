#pragma once
// Measuring for the text dialog's field. The toolkit's rich text field lays
// the paragraph that changed out again on every key and measures all of its
// text for that, so a long line would make each key cost more the longer it
// grows. The field lays out through a device context that keeps the widths of
// the chunks of text it has measured (a word with its space, one wide
// character) per font and measures only the chunks it has not seen; the
// extent of a line's text, asked for every line of the changed paragraph,
// comes from the same chunks.
#include <wx/dc.h>
#include <wx/dcclient.h>

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zowx
{

// How many characters the two texts begin with alike.
std::size_t CommonPrefixLength(std::wstring_view a, std::wstring_view b);
// Whether a chunk of the text begins at the position whatever came before
// it: after a space or a wide character, or at the start.
bool BeginsChunk(std::wstring_view text, std::size_t at);

class CTextChunkWidths
{
public:
    // Measures a text as the device context does: the widths from the start
    // of the text to the end of each of its characters.
    using Measure = std::function<bool(const wxString& text, wxArrayInt& widths)>;

    // The partial extents of the text in the font: kept chunks are taken
    // as they are, the others measured and kept.
    bool PartialExtents(const wxString& fontKey, const wxString& text, wxArrayInt& widths, const Measure& measure);

    // The size of a text on one line as the device context gives it.
    struct SExtent
    {
        int width = 0;
        int height = 0;
        int descent = 0;
        int leading = 0;
    };
    using MeasureExtent = std::function<bool(const wxString& text, SExtent& extent)>;
    // The extent of the text in the font: the widths of its chunks added up
    // and the largest height, descent and leading among them, kept chunks
    // taken as they are, the others measured and kept. A text with a control
    // character (a line break, a tab) or no character is measured whole.
    bool TextExtent(const wxString& fontKey, const wxString& text, SExtent& extent, const MeasureExtent& measure);

private:
    // The widths and extents of the chunks seen in one font, looked up by
    // views into the kept texts, so that a text's chunks are found without
    // copying them.
    struct SChunks
    {
        std::deque<std::wstring> texts;
        std::unordered_map<std::wstring_view, std::vector<int>> widths;
        std::unordered_map<std::wstring_view, SExtent> extents;
        // The text whose partial extents were asked for last, with them and
        // where its chunks begin: the next text (the same paragraph after a
        // key) takes them over up to the chunk that holds its first
        // difference, so that a key costs its chunk, not the whole text.
        std::wstring lastText;
        std::vector<int> lastWidths;
        std::vector<std::size_t> lastChunkStarts;
    };
    // The font's chunks, emptied first when they have grown too many.
    SChunks& ChunksOf(const wxString& fontKey);

    std::unordered_map<wxString, SChunks> m_fonts;
};

// A device context on a window that measures partial extents through the
// chunk widths; everything else is the window's context.
class CChunkMeasuringDC : public wxDC
{
public:
    CChunkMeasuringDC(const wxWindowDC& window, CTextChunkWidths& widths);
};

}  // namespace zowx
