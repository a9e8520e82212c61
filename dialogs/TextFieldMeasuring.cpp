#include "dialogs/TextFieldMeasuring.h"

#include <wx/dcgraph.h>

namespace zowx
{

namespace
{
// A word longer than this is cut, so that no chunk grows with the text.
constexpr std::size_t kLongestChunk = 64;
// More chunks than this in one font and the kept ones are dropped.
constexpr std::size_t kMostChunksKept = 16384;

// Ideographs, kana, hangul and full-width forms stand alone: lines may break
// after any of them, and each is shaped on its own.
bool IsWideCharacter(wchar_t code)
{
    return (code >= 0x2E80 && code < 0xA4D0) || (code >= 0xAC00 && code < 0xD7A4) ||
           (code >= 0xF900 && code < 0xFB00) || (code >= 0xFF00 && code < 0xFFF0);
}

// One past the last character of the chunk that begins at start: a word
// with the space after it, a wide character, or the most a chunk holds.
std::size_t ChunkEnd(std::wstring_view text, std::size_t start)
{
    for (std::size_t i = start; i < text.size(); ++i)
        if (text[i] == L' ' || IsWideCharacter(text[i]) || i + 1 - start == kLongestChunk)
            return i + 1;
    return text.size();
}

class CChunkMeasuringDCImpl : public wxGCDCImpl
{
public:
    CChunkMeasuringDCImpl(wxDC* owner, const wxWindowDC& window, CTextChunkWidths& widths)
        : wxGCDCImpl(owner, window), m_widths(widths), m_ppi(wxGCDCImpl::GetPPI())
    {}

    // Asked for every box laid out; the window stays on its screen meanwhile.
    wxSize GetPPI() const override { return m_ppi; }

    bool DoGetPartialTextExtents(const wxString& text, wxArrayInt& widths) const override
    {
        const auto measure = [this](const wxString& chunk, wxArrayInt& chunkWidths) {
            return wxGCDCImpl::DoGetPartialTextExtents(chunk, chunkWidths);
        };
        return m_widths.PartialExtents(GetFont().GetNativeFontInfoDesc(), text, widths, measure);
    }

private:
    CTextChunkWidths& m_widths;
    const wxSize m_ppi;
};
}  // namespace

bool CTextChunkWidths::PartialExtents(const wxString& fontKey, const wxString& text, wxArrayInt& widths,
                                      const Measure& measure)
{
    SChunks& kept = m_fonts[fontKey];
    if (kept.widths.size() > kMostChunksKept) {
        kept.widths.clear();
        kept.texts.clear();
    }
    const std::wstring_view all(text.wc_str(), text.length());
    widths.clear();
    widths.reserve(text.length());
    int offset = 0;
    for (std::size_t start = 0; start < all.size();) {
        const std::size_t end = ChunkEnd(all, start);
        const std::wstring_view chunk = all.substr(start, end - start);
        auto found = kept.widths.find(chunk);
        if (found == kept.widths.end()) {
            wxArrayInt measured;
            if (!measure(wxString(chunk.data(), chunk.size()), measured) || measured.size() != chunk.size())
                return false;
            kept.texts.emplace_back(chunk);
            found = kept.widths.emplace(kept.texts.back(), std::vector<int>(measured.begin(), measured.end())).first;
        }
        for (const int width : found->second)
            widths.push_back(offset + width);
        offset += found->second.back();
        start = end;
    }
    return true;
}

CChunkMeasuringDC::CChunkMeasuringDC(const wxWindowDC& window, CTextChunkWidths& widths)
    : wxDC(new CChunkMeasuringDCImpl(this, window, widths))
{}

}  // namespace zowx
