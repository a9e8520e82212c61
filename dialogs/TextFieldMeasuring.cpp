#include "dialogs/TextFieldMeasuring.h"

#include <wx/dcgraph.h>

#include <algorithm>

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

// The value kept for the chunk, measured and kept first when there is none;
// null when measuring fails.
template <class TValue, class TMeasure>
const TValue* KeptOrMeasured(std::deque<std::wstring>& texts, std::unordered_map<std::wstring_view, TValue>& kept,
                             std::wstring_view chunk, TMeasure&& measure)
{
    auto found = kept.find(chunk);
    if (found == kept.end()) {
        TValue value;
        if (!measure(wxString(chunk.data(), chunk.size()), value))
            return nullptr;
        texts.emplace_back(chunk);
        found = kept.emplace(texts.back(), std::move(value)).first;
    }
    return &found->second;
}

class CChunkMeasuringDCImpl : public wxGCDCImpl
{
public:
    CChunkMeasuringDCImpl(wxDC* owner, const wxWindowDC& window, CTextChunkWidths& widths)
        : wxGCDCImpl(owner, window), m_widths(widths), m_ppi(wxGCDCImpl::GetPPI())
    {}

    // Asked for every box laid out; the window stays on its screen meanwhile.
    wxSize GetPPI() const override { return m_ppi; }

    // The layout sets the font of every line it measures, and the graphics
    // context asks the display for the window's resolution at each font it
    // is given: the font reaches the context only when a chunk is measured.
    void SetFont(const wxFont& font) override
    {
        m_font = font;
        m_contextFontStale = true;
    }

    bool DoGetPartialTextExtents(const wxString& text, wxArrayInt& widths) const override
    {
        const auto measure = [this](const wxString& chunk, wxArrayInt& chunkWidths) {
            ApplyFont();
            return wxGCDCImpl::DoGetPartialTextExtents(chunk, chunkWidths);
        };
        return m_widths.PartialExtents(FontKey(GetFont()), text, widths, measure);
    }

    // The toolkit asks this for every line of the paragraph it lays out
    // again, and its graphics context asks the display for the window's
    // resolution at each measure.
    void DoGetTextExtent(const wxString& text, wxCoord* x, wxCoord* y, wxCoord* descent, wxCoord* externalLeading,
                         const wxFont* theFont) const override
    {
        const wxFont& font = theFont && theFont->IsOk() ? *theFont : GetFont();
        const auto measure = [&](const wxString& chunk, CTextChunkWidths::SExtent& extent) {
            ApplyFont();
            wxGCDCImpl::DoGetTextExtent(chunk, &extent.width, &extent.height, &extent.descent, &extent.leading,
                                        theFont);
            return true;
        };
        CTextChunkWidths::SExtent extent;
        if (!font.IsOk() || !m_widths.TextExtent(FontKey(font), text, extent, measure)) {
            ApplyFont();
            wxGCDCImpl::DoGetTextExtent(text, x, y, descent, externalLeading, theFont);
            return;
        }
        if (x)
            *x = extent.width;
        if (y)
            *y = extent.height;
        if (descent)
            *descent = extent.descent;
        if (externalLeading)
            *externalLeading = extent.leading;
    }

private:
    void ApplyFont() const
    {
        if (!m_contextFontStale)
            return;
        m_contextFontStale = false;
        const_cast<CChunkMeasuringDCImpl*>(this)->wxGCDCImpl::SetFont(m_font);
    }

    // The key of the font's kept chunks, made again only for another font.
    const wxString& FontKey(const wxFont& font) const
    {
        if (!m_keyFont.IsOk() || !(font == m_keyFont)) {
            m_keyFont = font;
            m_key = font.GetNativeFontInfoDesc();
        }
        return m_key;
    }

    CTextChunkWidths& m_widths;
    const wxSize m_ppi;
    mutable bool m_contextFontStale = false;
    mutable wxFont m_keyFont;
    mutable wxString m_key;
};
}  // namespace

// How many characters the two texts begin with alike; compared a block at a
// time first, as the texts are mostly the same paragraph before and after a key.
std::size_t CommonPrefixLength(std::wstring_view a, std::wstring_view b)
{
    constexpr std::size_t kBlock = 256;
    const std::size_t length = std::min(a.size(), b.size());
    std::size_t at = 0;
    while (at + kBlock <= length && a.compare(at, kBlock, b, at, kBlock) == 0)
        at += kBlock;
    while (at < length && a[at] == b[at])
        ++at;
    return at;
}

bool BeginsChunk(std::wstring_view text, std::size_t at)
{
    return at == 0 || (at <= text.size() && (text[at - 1] == L' ' || IsWideCharacter(text[at - 1])));
}

CTextChunkWidths::SChunks& CTextChunkWidths::ChunksOf(const wxString& fontKey)
{
    SChunks& kept = m_fonts[fontKey];
    if (kept.texts.size() > kMostChunksKept) {
        kept.widths.clear();
        kept.extents.clear();
        kept.texts.clear();
    }
    return kept;
}

bool CTextChunkWidths::TextExtent(const wxString& fontKey, const wxString& text, SExtent& extent,
                                  const MeasureExtent& measure)
{
    const std::wstring_view all(text.wc_str(), text.length());
    if (all.empty() || std::any_of(all.begin(), all.end(), [](wchar_t c) { return c < L' '; }))
        return measure(text, extent);
    SChunks& kept = ChunksOf(fontKey);
    extent = SExtent();
    for (std::size_t start = 0; start < all.size();) {
        const std::size_t end = ChunkEnd(all, start);
        const std::wstring_view chunk = all.substr(start, end - start);
        const SExtent* part = KeptOrMeasured(kept.texts, kept.extents, chunk, measure);
        if (!part)
            return false;
        extent.width += part->width;
        extent.height = std::max(extent.height, part->height);
        extent.descent = std::max(extent.descent, part->descent);
        extent.leading = std::max(extent.leading, part->leading);
        start = end;
    }
    return true;
}

bool CTextChunkWidths::PartialExtents(const wxString& fontKey, const wxString& text, wxArrayInt& widths,
                                      const Measure& measure)
{
    SChunks& kept = ChunksOf(fontKey);
    const std::wstring_view all(text.wc_str(), text.length());
    // The chunks that end before the first character that differs from the
    // last text are the same chunks: their widths are taken over. The one
    // that holds it, or that the last text ended in, is chunked again.
    const std::size_t common = CommonPrefixLength(all, kept.lastText);
    const std::size_t startsUpToCommon =
        static_cast<std::size_t>(std::upper_bound(kept.lastChunkStarts.begin(), kept.lastChunkStarts.end(), common) -
                                 kept.lastChunkStarts.begin());
    const std::size_t chunksReused = startsUpToCommon > 0 ? startsUpToCommon - 1 : 0;
    std::size_t start = startsUpToCommon > 0 ? kept.lastChunkStarts[chunksReused] : 0;
    kept.lastChunkStarts.resize(chunksReused);
    kept.lastWidths.resize(start);
    kept.lastText.replace(start, std::wstring::npos, all.substr(start));
    int offset = kept.lastWidths.empty() ? 0 : kept.lastWidths.back();
    while (start < all.size()) {
        const std::size_t end = ChunkEnd(all, start);
        const std::wstring_view chunk = all.substr(start, end - start);
        const auto measureWidths = [&measure](const wxString& piece, std::vector<int>& pieceWidths) {
            wxArrayInt measured;
            if (!measure(piece, measured) || measured.size() != piece.length())
                return false;
            pieceWidths.assign(measured.begin(), measured.end());
            return true;
        };
        const std::vector<int>* chunkWidths = KeptOrMeasured(kept.texts, kept.widths, chunk, measureWidths);
        if (!chunkWidths) {
            kept.lastText.clear();
            kept.lastWidths.clear();
            kept.lastChunkStarts.clear();
            return false;
        }
        kept.lastChunkStarts.push_back(start);
        for (const int width : *chunkWidths)
            kept.lastWidths.push_back(offset + width);
        offset += chunkWidths->back();
        start = end;
    }
    widths.SetCount(kept.lastWidths.size());
    std::copy(kept.lastWidths.begin(), kept.lastWidths.end(), widths.begin());
    return true;
}

CChunkMeasuringDC::CChunkMeasuringDC(const wxWindowDC& window, CTextChunkWidths& widths)
    : wxDC(new CChunkMeasuringDCImpl(this, window, widths))
{}

}  // namespace zowx
