#include "dialogs/TextItemDialogs.h"

#include "dialogs/TextFieldParagraph.h"

#include <wx/caret.h>

#include <algorithm>

namespace zowx
{

namespace
{
typedef CZoLetterTypes::CLetter CLetter;
}  // namespace

MyRichTextCtrl::MyRichTextCtrl(wxWindow* parent, ITextStyleSource* source)
    : wxRichTextCtrl(parent, kId, wxString(), wxDefaultPosition, wxDefaultSize, wxRE_MULTILINE | wxHSCROLL,
                     wxDefaultValidator, "text"),
      m_source(source)
{
    Bind(wxEVT_CHAR, &MyRichTextCtrl::OnChar, this);
    Bind(wxEVT_KEY_DOWN, &MyRichTextCtrl::OnKeyDown, this);
    Bind(wxEVT_KEY_UP, &MyRichTextCtrl::OnKeyUp, this);
    Bind(wxEVT_LEFT_UP, &MyRichTextCtrl::OnMouseUp, this);
    Bind(wxEVT_RIGHT_UP, &MyRichTextCtrl::OnMouseUp, this);
    Bind(wxEVT_TEXT, &MyRichTextCtrl::OnTextUpdated, this);
    Bind(wxEVT_TEXT_MAXLEN, &MyRichTextCtrl::OnMaxLength, this);
}

void MyRichTextCtrl::DoLayoutBuffer(wxRichTextBuffer& buffer, wxDC& dc, wxRichTextDrawingContext& context,
                                    const wxRect& rect, const wxRect& parentRect, int flags)
{
    // The toolkit lays the changed paragraph out on every key and measures
    // all of its text for that; through the kept chunk widths a key in a
    // long line measures the one word it changed.
    // A context of its own: one made from the scrolled context handed over
    // measured slower in a long text.
    wxClientDC window(this);
    CChunkMeasuringDC measuring(window, m_chunkWidths);
    measuring.SetFont(dc.GetFont());
    double scaleX = 1, scaleY = 1;
    dc.GetUserScale(&scaleX, &scaleY);
    measuring.SetUserScale(scaleX, scaleY);
    // Its paragraphs lay out only the lines a change touched.
    CFieldParagraph::AdoptParagraphs(buffer);
    wxRichTextCtrl::DoLayoutBuffer(buffer, measuring, context, rect, parentRect, flags);
}

namespace
{
// Room above and below a changed line that is repainted with it, for
// glyphs that reach past their line.
constexpr int kLineOverhang = 2;
}  // namespace

bool MyRichTextCtrl::LinesInView(std::vector<SLineInView>& lines) const
{
    lines.clear();
    const wxRect view(CalcUnscrolledPosition(wxPoint(0, 0)), GetClientSize());
    for (wxRichTextObjectList::compatibility_iterator node = GetBuffer().GetChildren().GetFirst(); node;
         node = node->GetNext()) {
        const auto* paragraph = wxDynamicCast(node->GetData(), wxRichTextParagraph);
        if (!paragraph)
            return false;
        if (!paragraph->GetRect().Intersects(view))
            continue;
        // The lines stand top to bottom, each placed from the same origin as
        // the toolkit places it, taken once for the paragraph.
        const wxRichTextLineVector& all = paragraph->GetLines();
        wxPoint origin;
        if (!all.empty())
            origin = all.front()->GetAbsolutePosition() - all.front()->GetPosition();
        // The first line that reaches into the view, found without walking
        // the lines above it.
        const auto top = std::partition_point(all.begin(), all.end(), [&](const wxRichTextLine* line) {
            return origin.y + line->GetPosition().y + line->GetSize().y - 1 < view.GetTop();
        });
        for (auto at = top; at != all.end(); ++at) {
            const wxRichTextLine* line = *at;
            const wxRect rect(origin + line->GetPosition(), line->GetSize());
            if (rect.GetTop() > view.GetBottom())
                break;
            if (rect.GetBottom() < view.GetTop())
                continue;
            const wxRichTextRange range = line->GetAbsoluteRange();
            lines.push_back(SLineInView{range.GetStart(), range.GetEnd(), rect});
        }
    }
    return true;
}

bool MyRichTextCtrl::ChangedLinesArea(wxRect& area) const
{
    std::vector<SLineInView> now;
    if (CalcUnscrolledPosition(wxPoint(0, 0)) != m_viewBefore || !LinesInView(now))
        return false;
    const long shift = GetLastPosition() - m_lengthBefore;
    // A line is the same when one before stood at its place with the same
    // characters: those after the typed one moved on by the typed length.
    const auto same = [&](const SLineInView& a, const SLineInView& b) {
        const long moved = a.start > m_typedAt ? shift : 0;
        return a.rect == b.rect && a.start == b.start + moved && a.end == b.end + moved;
    };
    area = wxRect();
    const auto add = [&](const wxRect& rect) {
        wxRect line(CalcScrolledPosition(wxPoint(0, rect.y)), wxSize(GetClientSize().x, rect.height));
        line.Inflate(0, kLineOverhang);
        area = area.IsEmpty() ? line : area.Union(line);
    };
    for (const SLineInView& line : now)
        if (std::none_of(m_linesBefore.begin(), m_linesBefore.end(),
                         [&](const SLineInView& before) { return same(line, before); }))
            add(line.rect);
    for (const SLineInView& before : m_linesBefore)
        if (std::none_of(now.begin(), now.end(), [&](const SLineInView& line) { return same(line, before); }))
            add(before.rect);
    return true;
}

void MyRichTextCtrl::Refresh(bool eraseBackground, const wxRect* rect)
{
    wxRect changed;
    if (!m_narrowingRefresh || !ChangedLinesArea(changed)) {
        wxRichTextCtrl::Refresh(eraseBackground, rect);
        return;
    }
    // Where the caret stood before the key, once: its old picture goes with
    // the lines the key changed.
    if (!m_caretBefore.IsEmpty()) {
        const wxRect stood = m_caretBefore.Inflate(1);
        changed = changed.IsEmpty() ? stood : changed.Union(stood);
        m_caretBefore = wxRect();
    }
    if (rect)
        changed.Intersect(*rect);
    if (!changed.IsEmpty())
        wxRichTextCtrl::Refresh(eraseBackground, &changed);
}

void MyRichTextCtrl::OnChar(wxKeyEvent& event)
{
    event.Skip();
    // A character that goes in as it is, at a caret without a selection.
    const int code = event.GetUnicodeKey();
    long from = 0, to = 0;
    GetSelection(&from, &to);
    if (code < ' ' || code == WXK_DELETE || event.HasAnyModifiers() || from != to || !IsEditable())
        return;
    if (!LinesInView(m_linesBefore))
        return;
    m_viewBefore = CalcUnscrolledPosition(wxPoint(0, 0));
    m_caretBefore = GetCaret() ? wxRect(GetCaret()->GetPosition(), GetCaret()->GetSize()) : wxRect();
    m_lengthBefore = GetLastPosition();
    m_typedAt = GetInsertionPoint();
    if (!m_narrowingRefresh)
        CallAfter([this] { m_narrowingRefresh = false; });
    m_narrowingRefresh = true;
}

namespace
{
// Fills what the style leaves out from the other, attribute by attribute
// (the toolkit's own merging turns pixel sizes into points).
void FillMissing(wxTextAttr& style, const wxTextAttr& from)
{
    if (!style.HasFontFaceName() && from.HasFontFaceName())
        style.SetFontFaceName(from.GetFontFaceName());
    if (!style.HasFontSize() && from.HasFontPixelSize())
        style.SetFontPixelSize(from.GetFontSize());
    else if (!style.HasFontSize() && from.HasFontPointSize())
        style.SetFontPointSize(from.GetFontSize());
    if (!style.HasFontWeight() && from.HasFontWeight())
        style.SetFontWeight(from.GetFontWeight());
    if (!style.HasFontItalic() && from.HasFontItalic())
        style.SetFontStyle(from.GetFontStyle());
    if (!style.HasTextColour() && from.HasTextColour())
        style.SetTextColour(from.GetTextColour());
}
}  // namespace

bool MyRichTextCtrl::GetLetterStyle(long position, wxTextAttr& style)
{
    bool found = true;
    // The field holds no character yet: what it shows is its typing style.
    if (GetLastPosition() <= 0)
        style = GetDefaultStyleEx();
    else
        found = wxRichTextCtrl::GetStyle(std::clamp(position, 0L, GetLastPosition() - 1), style);
    // What a character's style leaves out it shows in the typing style, and
    // that in the default letter's: never in the toolkit's own defaults (12
    // points), which the dialog would otherwise show and give to the item.
    FillMissing(style, GetDefaultStyleEx());
    FillMissing(style, StyleOfLetter(CLetter()));
    return found;
}

void MyRichTextCtrl::OnKeyDown(wxKeyEvent& event)
{
    m_afterBackspace = event.GetKeyCode() == WXK_BACK;
    event.Skip();
}

void MyRichTextCtrl::OnKeyUp(wxKeyEvent& event)
{
    KeepTypingStyleWhileEmpty();
    FollowSelection();
    event.Skip();
}

void MyRichTextCtrl::OnMouseUp(wxMouseEvent& event)
{
    KeepTypingStyleWhileEmpty();
    FollowSelection();
    event.Skip();
}

void MyRichTextCtrl::KeepTypingStyleWhileEmpty()
{
    // A click or a key makes the toolkit's field take the bare style at its
    // caret as the style of what is typed next; while there is no
    // character, that is the style letter the dialog's controls set.
    if (GetLastPosition() <= 0)
        SetDefaultStyle(StyleOfLetter(GetStyleLetter()));
}

void MyRichTextCtrl::OnTextUpdated(wxCommandEvent& event)
{
    ApplyTypingStyle();
    event.Skip();
}

void MyRichTextCtrl::OnMaxLength(wxCommandEvent&) {}

void MyRichTextCtrl::FollowSelection()
{
    long from = 0, to = 0;
    GetSelection(&from, &to);
    const long low = std::min(from, to), high = std::max(from, to);
    const long storedLow = std::min(m_selectionFrom, m_selectionTo);
    const long storedHigh = std::max(m_selectionFrom, m_selectionTo);
    if (low == storedLow && high == storedHigh)
        return;
    // Remember which end moved: the selection grew or shrank at its low end
    // when its high end stayed.
    if (high == storedHigh) {
        m_selectionFrom = high;
        m_selectionTo = low;
    } else {
        m_selectionFrom = low;
        m_selectionTo = high;
    }
    if (m_source)
        m_source->UpdateControlsFromSelection();
}

void MyRichTextCtrl::ApplyTypingStyle()
{
    if (m_modifying || m_appending || !m_source)
        return;
    if (m_afterBackspace) {
        m_afterBackspace = false;
        return;
    }
    long from = 0, to = 0;
    GetSelection(&from, &to);
    if (from != to)
        return;
    const long p = GetInsertionPoint();
    wxTextAttr style;
    m_source->BuildStyleAt(p, style);
    long column = 0, line = 0;
    PositionToXY(p, &column, &line);
    m_modifying = true;
    // The character just typed; at the start of a line, what is typed next.
    // A character that came with the style already is left alone: setting
    // it again would split the text into one run per character, which the
    // field then lays out and draws one by one at every key.
    if (column > 0) {
        wxTextAttr typed;
        CLetter wanted;
        wanted.SetFromStyle(style);
        if (!GetLetterStyle(p - 1, typed) || !LetterMatchesStyle(wanted, typed))
            SetStyle(p - 1, p, style);
    } else {
        SetDefaultStyle(style);
    }
    m_modifying = false;
}

void MyRichTextCtrl::ApplyModifier(long from, long to, const LetterModifier_t& modifier)
{
    m_modifying = true;
    CLetter runLetter;
    long runStart = from;
    bool inRun = false;
    bool runMatches = true;
    for (long i = from; i <= to + 1; ++i) {
        const bool probe = i <= to;
        CLetter letter;
        wxTextAttr style;
        if (probe) {
            GetLetterStyle(i, style);
            letter.SetFromStyle(style);
            modifier.Apply(letter);
        }
        if (inRun && (!probe || letter != runLetter)) {
            const long end = probe ? i : to;
            if (!runMatches) {
                if (end > runStart)
                    SetStyle(runStart, end, StyleOfLetter(runLetter));
                else if (from == to)
                    SetDefaultStyle(StyleOfLetter(runLetter));
            }
            inRun = false;
        }
        if (!probe)
            break;
        if (!inRun) {
            runLetter = letter;
            runStart = i;
            runMatches = true;
            inRun = true;
        }
        runMatches = runMatches && LetterMatchesStyle(runLetter, style);
    }
    m_modifying = false;
}

wxTextAttr StyleOfLetter(const CLetter& letter)
{
    wxTextAttr style;
    style.SetFontFaceName(letter.GetFaceName());
    // Pixel sizes, so that a letter's size comes back from the field as it went in.
    style.SetFontPixelSize(letter.GetSize());
    style.SetFontWeight(letter.IsBold() ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
    style.SetFontStyle(letter.IsItalic() ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL);
    // The letter's alpha travels with its colour, so that editing keeps it.
    const wxColour colour = letter.GetColour();
    style.SetTextColour(wxColour(colour.Red(), colour.Green(), colour.Blue(), letter.GetAlpha()));
    return style;
}

void AppendLetter(MyRichTextCtrl& field, const CLetter& letter)
{
    field.SetAppending(true);
    field.AppendText(wxString(wxUniChar(letter.GetCode() == 13 ? 10 : letter.GetCode())));
    const long p = field.GetInsertionPoint();
    if (p > 0)
        field.SetStyle(p - 1, p, StyleOfLetter(letter));
    field.SetAppending(false);
}

void SetDefaultStyleFromLetter(MyRichTextCtrl& field, const CLetter& letter)
{
    field.SetDefaultStyle(StyleOfLetter(letter));
}

bool LetterMatchesStyle(const CLetter& letter, const wxTextAttr& style)
{
    CLetter read(letter);
    read.SetFromStyle(style);
    return read.GetFaceName() == letter.GetFaceName() && read.IsBold() == letter.IsBold() &&
           read.IsItalic() == letter.IsItalic() && read.GetSize() == letter.GetSize() &&
           read.GetColour() == letter.GetColour() && read.GetAlpha() == letter.GetAlpha();
}

bool ApplyModifierToSelection(MyRichTextCtrl& field, const LetterModifier_t& modifier)
{
    field.Freeze();
    long from = 0, to = 0;
    field.GetSelection(&from, &to);
    field.ApplyModifier(std::min(from, to), std::max(from, to), modifier);
    field.Thaw();
    return true;
}

void ResetUndo(MyRichTextCtrl& field)
{
    if (wxCommandProcessor* history = field.GetCommandProcessor())
        history->ClearCommands();
}

}  // namespace zowx
