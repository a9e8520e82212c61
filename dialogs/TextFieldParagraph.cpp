#include "dialogs/TextFieldParagraph.h"

#include "dialogs/TextFieldMeasuring.h"

#include <algorithm>
#include <memory>

namespace zowx
{

namespace
{
// Lines laid out again past the change before the breaks are looked at,
// doubled each time they do not fall as before.
constexpr int kLinesPastChange = 2;
// Lines back from the change looked at for one that begins a chunk.
constexpr int kLinesBackForChunk = 3;

// How many of the last characters of the texts are alike, at most the given.
long CommonSuffixLength(const wxString& a, const wxString& b, long most)
{
    long suffix = 0;
    const std::size_t left = a.length(), right = b.length();
    const wchar_t *x = a.wc_str(), *y = b.wc_str();
    while (suffix < most && x[left - 1 - suffix] == y[right - 1 - suffix])
        ++suffix;
    return suffix;
}

// Of the first `alike` characters, those that also stand in the same runs.
template <class TRuns, class TAt> long AlikeInRuns(const TRuns& before, const TRuns& now, long alike, TAt&& runAt)
{
    long at = 0;
    for (std::size_t i = 0; i < std::min(before.size(), now.size()) && at < alike; ++i) {
        const auto &a = runAt(before, i), &b = runAt(now, i);
        if (!(a.style == b.style))
            return std::min(alike, at);
        if (a.length != b.length)
            return std::min(alike, at + std::min(a.length, b.length));
        at += a.length;
    }
    return alike;
}

// The line's characters and place, taken from another line.
void SetLine(wxRichTextLine& line, const wxRichTextLine& from, long shift, int rise)
{
    line.SetRange(from.GetRange().GetStart() + shift, from.GetRange().GetEnd() + shift);
    line.SetPosition(from.GetPosition() + wxPoint(0, rise));
    line.SetSize(from.GetSize());
    line.SetDescent(from.GetDescent());
}

// The widest of the lines but the last.
int WidestBeforeLast(const wxRichTextLineVector& lines)
{
    int widest = 0;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        widest = std::max(widest, lines[i]->GetSize().x);
    return widest;
}

// What the width of a paragraph laid out says of its last line: the
// toolkit's width is the widest of its lines, but for the last it may count
// more than the line's own width.
void LastLineWidth(const wxRichTextLineVector& lines, int width, int& lastLine, bool& exact)
{
    const int widest = WidestBeforeLast(lines);
    exact = width > widest;
    lastLine = width;
}

// A line as laid out in the window, kept apart from the paragraph it came from.
struct SLineLaid
{
    wxRichTextRange range;
    wxPoint position;
    wxSize size;
    int descent;
};
}  // namespace

CFieldParagraph::CFieldParagraph(wxRichTextParagraph& from) : wxRichTextParagraph(from.GetParent())
{
    wxRichTextObject::Copy(from);
    SetParent(from.GetParent());
    SetImpactedByFloatingObjects(from.GetImpactedByFloatingObjects());
    for (wxRichTextObjectList::compatibility_iterator node = from.GetChildren().GetFirst(); node;
         node = node->GetNext())
        AppendChild(node->GetData());
    from.GetChildren().Clear();
    const wxRichTextLineVector& lines = from.GetLines();
    for (std::size_t i = 0; i < lines.size(); ++i)
        SetLine(*AllocateLine(int(i)), *lines[i], 0, 0);
}

void CFieldParagraph::AdoptParagraphs(wxRichTextBuffer& buffer)
{
    for (wxRichTextObjectList::compatibility_iterator node = buffer.GetChildren().GetFirst(); node;
         node = node->GetNext()) {
        auto* paragraph = wxDynamicCast(node->GetData(), wxRichTextParagraph);
        if (!paragraph || dynamic_cast<CFieldParagraph*>(paragraph))
            continue;
        node->SetData(new CFieldParagraph(*paragraph));
        paragraph->Dereference();
    }
}

void CFieldParagraph::Invalidate(const wxRichTextRange& invalidRange)
{
    if (invalidRange == wxRICHTEXT_ALL)
        m_known = false;
    wxRichTextParagraph::Invalidate(invalidRange);
}

bool CFieldParagraph::TakeContent(SLaidOut& now) const
{
    now.style = GetCombinedAttributes();
    if ((now.style.HasBulletStyle() && now.style.GetBulletStyle() != wxTEXT_ATTR_BULLET_STYLE_NONE) ||
        now.style.GetLeftSubIndent() != 0)
        return false;
    for (wxRichTextObjectList::compatibility_iterator node = m_children.GetFirst(); node; node = node->GetNext()) {
        const auto* text = wxDynamicCast(node->GetData(), wxRichTextPlainText);
        if (!text || text->IsFloating() || !text->IsShown())
            return false;
        now.text += text->GetText();
        now.runs.push_back(SRun{long(text->GetText().length()), text->GetAttributes()});
    }
    const std::wstring_view all(now.text.wc_str(), now.text.length());
    return std::none_of(all.begin(), all.end(),
                        [](wchar_t c) { return c == L'\t' || c == wchar_t(wxRichTextLineBreakChar); });
}

bool CFieldParagraph::Layout(wxDC& dc, wxRichTextDrawingContext& context, const wxRect& rect, const wxRect& parentRect,
                             int style)
{
    SLaidOut now;
    // The text goes into the buffer the layout before last held, so that a
    // key in a long text copies it without allocating.
    now.text.swap(m_spareText);
    now.text.clear();
    const bool inParts = TakeContent(now);
    now.rect = rect;
    now.parentRect = parentRect;
    now.flags = style;
    if (inParts && m_known && LayoutChange(dc, context, now)) {
        KeepLayout(now);
        return true;
    }
    m_known = false;
    if (!wxRichTextParagraph::Layout(dc, context, rect, parentRect, style))
        return false;
    now.size = GetCachedSize();
    now.maxSize = GetMaxSize();
    now.minSize = GetMinSize();
    now.offset = GetPosition() - rect.GetPosition();
    LastLineWidth(GetLines(), now.size.x, now.lastLineWidth, now.lastLineExact);
    // Lines wider than the paragraph: not a layout to go on from.
    m_known = inParts && now.size.x >= WidestBeforeLast(GetLines());
    if (m_known)
        KeepLayout(now);
    else
        m_spareText.swap(now.text);
    return true;
}

void CFieldParagraph::KeepLayout(SLaidOut& now)
{
    m_spareText.swap(m_last.text);
    m_last = std::move(now);
}

bool CFieldParagraph::LayoutChange(wxDC& dc, wxRichTextDrawingContext& context, SLaidOut& now)
{
    const wxRichTextLineVector& lines = GetLines();
    const SLaidOut& last = m_last;
    // Text in one style only: where a line holds several runs the toolkit's
    // width of the paragraph may pass its widest line, not only the last.
    if (now.rect != last.rect || now.parentRect != last.parentRect || now.flags != last.flags ||
        !(now.style == last.style) || lines.size() < 2 || last.maxSize.x < now.rect.width || now.runs.size() != 1 ||
        last.runs.size() != 1 || GetContainer() == nullptr || GetContainer()->GetFloatingObjectCount() != 0)
        return false;
    const long before = long(last.text.length()), after = long(now.text.length());
    // Where the text or its runs differ: the same characters in the same
    // runs before `prefix` and in the last `suffix`.
    const std::wstring_view was(last.text.wc_str(), last.text.length()), is(now.text.wc_str(), now.text.length());
    const auto fromFront = [](const std::vector<SRun>& runs, std::size_t i) -> const SRun& { return runs[i]; };
    const auto fromBack = [](const std::vector<SRun>& runs, std::size_t i) -> const SRun& {
        return runs[runs.size() - 1 - i];
    };
    const long prefix = AlikeInRuns(last.runs, now.runs, long(CommonPrefixLength(was, is)), fromFront);
    const long most = std::min(before, after) - prefix;
    const long suffix = AlikeInRuns(last.runs, now.runs, CommonSuffixLength(last.text, now.text, most), fromBack);
    if (prefix == before && prefix == after && last.runs.size() == now.runs.size())
        return false;
    const long shift = after - before;
    const long changedUntil = before - suffix;  // in the text before

    // The line the change begins in, and the one before it, whose break may
    // move; laid out again from a line that begins a chunk, so that its
    // words measure as in the whole paragraph.
    const auto lineOf = [&](long position) {
        const auto found = std::partition_point(lines.begin(), lines.end(), [&](const wxRichTextLine* line) {
            return line->GetRange().GetEnd() < position;
        });
        return found == lines.end() ? long(lines.size()) - 1 : long(found - lines.begin());
    };
    long first = std::max(0L, lineOf(prefix) - 1);
    const std::wstring_view text(now.text.wc_str(), now.text.length());
    for (int back = 0; first > 0 && !BeginsChunk(text, std::size_t(lines[first]->GetRange().GetStart())); ++back) {
        if (back == kLinesBackForChunk)
            return false;
        --first;
    }
    const long from = lines[first]->GetRange().GetStart();
    const long lastChanged = lineOf(changedUntil);

    const auto startsAfterChange = [&](long oldLine) { return lines[oldLine]->GetRange().GetStart() >= changedUntil; };
    for (long past = kLinesPastChange;; past *= 2) {
        // The text laid out: to the start of a line before, some lines past
        // the change, or to the end.
        const long windowLine = lastChanged + 1 + past;
        const bool toEnd = windowLine >= long(lines.size());
        const long until = toEnd ? after : lines[windowLine]->GetRange().GetStart() + shift;
        wxRichTextParagraph window(GetParent(), &GetAttributes());
        long at = 0;
        for (std::size_t i = 0; i < now.runs.size() && at < until; at += now.runs[i].length, ++i) {
            const long begin = std::max(at, from), end = std::min(at + now.runs[i].length, until);
            if (begin >= end)
                continue;
            window.AppendChild(new wxRichTextPlainText(now.text.Mid(std::size_t(begin), std::size_t(end - begin)),
                                                       &window, &now.runs[i].style));
        }
        if (window.GetChildren().IsEmpty())
            window.AppendChild(new wxRichTextPlainText(wxString(), &window, &now.runs.front().style));
        long windowEnd = 0;
        window.CalculateRange(0, windowEnd);
        if (!window.Layout(dc, context, now.rect, now.parentRect, now.flags))
            return false;
        const wxRichTextLineVector& laid = window.GetLines();
        if (laid.empty())
            return false;
        // The first line laid out that begins where a line after the change
        // began before: from there on the lines are those before, moved. A
        // line's break looks past its end (a space at the end of the text
        // fits no more), so the window's last two lines are not taken unless
        // the window ends where the text ends.
        long meetLaid = -1, meetOld = -1;
        const long lastUsable = toEnd ? long(laid.size()) : long(laid.size()) - 2;
        for (long i = 1, old = first + 1; i < lastUsable; ++i) {
            const long start = laid[i]->GetRange().GetStart() + from - shift;
            while (old < long(lines.size()) && lines[old]->GetRange().GetStart() < start)
                ++old;
            if (old < long(lines.size()) && lines[old]->GetRange().GetStart() == start && startsAfterChange(old) &&
                start + shift >= after - suffix) {
                meetLaid = i;
                meetOld = old;
                break;
            }
        }
        if (meetLaid < 0 && !toEnd)
            continue;
        const long newLines = meetLaid < 0 ? long(laid.size()) : meetLaid;
        const long keptAfter = meetLaid < 0 ? 0 : long(lines.size()) - meetOld;
        const long count = first + newLines + keptAfter;
        if (count < 2)
            return false;
        // Where the lines laid out stand: the first where the line it
        // replaces stood.
        const int top = lines[first]->GetPosition().y - laid.front()->GetPosition().y;
        std::vector<SLineLaid> placed;
        placed.reserve(std::size_t(newLines));
        for (long i = 0; i < newLines; ++i) {
            const wxRichTextLine& line = *laid[i];
            placed.push_back(
                SLineLaid{wxRichTextRange(line.GetRange().GetStart() + from, line.GetRange().GetEnd() + from),
                          line.GetPosition() + wxPoint(0, top), line.GetSize(), line.GetDescent()});
        }
        const int oldBottom = lines.back()->GetPosition().y + lines.back()->GetSize().y;
        const int rise = meetLaid < 0 ? 0 : laid[meetLaid]->GetPosition().y + top - lines[meetOld]->GetPosition().y;
        // The lines after, moved to their new places in the list, then the
        // new lines between.
        const long oldCount = long(lines.size());
        while (long(GetLines().size()) < count)
            AllocateLine(int(GetLines().size()));
        const long to = first + newLines;
        if (to > meetOld)
            for (long i = keptAfter - 1; i >= 0; --i)
                SetLine(*GetLines()[to + i], *GetLines()[meetOld + i], shift, rise);
        else
            for (long i = 0; i < keptAfter; ++i)
                SetLine(*GetLines()[to + i], *GetLines()[meetOld + i], shift, rise);
        for (long i = 0; i < newLines; ++i) {
            wxRichTextLine& line = *GetLines()[first + i];
            line.SetRange(placed[i].range);
            line.SetPosition(placed[i].position);
            line.SetSize(placed[i].size);
            line.SetDescent(placed[i].descent);
        }
        if (count < oldCount)
            ClearUnusedLines(int(count));
        const wxRichTextLine& lastLine = *GetLines().back();
        const int grown = meetLaid < 0 ? lastLine.GetPosition().y + lastLine.GetSize().y - oldBottom : rise;
        // The width: the widest line but the last, or the last as the
        // toolkit counts it, laid out again here or as before.
        now.lastLineWidth = last.lastLineWidth;
        now.lastLineExact = last.lastLineExact;
        if (meetLaid < 0)
            LastLineWidth(laid, window.GetCachedSize().x, now.lastLineWidth, now.lastLineExact);
        const int widest = WidestBeforeLast(GetLines());
        if (!now.lastLineExact && now.lastLineWidth > widest)
            return false;
        now.size = wxSize(now.lastLineExact ? std::max(widest, now.lastLineWidth) : widest, last.size.y + grown);
        now.maxSize = wxSize(last.maxSize.x, last.maxSize.y + grown);
        now.minSize = wxSize(last.minSize.x, last.minSize.y + grown);
        now.offset = last.offset;
        SetPosition(now.rect.GetPosition() + now.offset);
        SetCachedSize(now.size);
        SetMaxSize(now.maxSize);
        SetMinSize(now.minSize);
        return true;
    }
}

}  // namespace zowx
