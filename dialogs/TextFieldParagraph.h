#pragma once
// The text dialog's field keeps its text in one long paragraph as a user
// types it, and the toolkit lays out every line of a paragraph again on
// every key. The field's paragraphs are of this kind instead: after a change
// in one place, a paragraph lays out again only the lines from the one
// before the change to where the line breaks fall as before, and moves the
// lines after them; anything it cannot tell that way it lays out whole, as
// the toolkit does.
#include <wx/richtext/richtextbuffer.h>

#include <vector>

namespace zowx
{

class CFieldParagraph : public wxRichTextParagraph
{
public:
    // Takes the place of the paragraph: its attributes, its children (moved
    // over, not copied) and its lines.
    explicit CFieldParagraph(wxRichTextParagraph& from);

    bool Layout(wxDC& dc, wxRichTextDrawingContext& context, const wxRect& rect, const wxRect& parentRect,
                int style) override;
    void Invalidate(const wxRichTextRange& invalidRange = wxRICHTEXT_ALL) override;

    // The rectangle the paragraph was last laid out in, empty when it is to
    // be laid out whole.
    wxRect LaidOutIn() const { return m_known ? m_last.rect : wxRect(); }

    // Puts a field paragraph in the place of every other paragraph of the
    // buffer.
    static void AdoptParagraphs(wxRichTextBuffer& buffer);

private:
    // A run of text in one style, as a child of the paragraph holds it.
    struct SRun
    {
        long length;
        wxRichTextAttr style;
    };
    // What a layout was made of, and what it made.
    struct SLaidOut
    {
        wxString text;
        std::vector<SRun> runs;
        wxRichTextAttr style;
        wxRect rect;
        wxRect parentRect;
        int flags = 0;
        wxSize size;
        wxSize maxSize;
        wxSize minSize;
        wxPoint offset;
        // The width the toolkit gives the last line, which may pass the
        // line's own (it counts a space at the end); when not exact, only
        // that it is at most this.
        int lastLineWidth = 0;
        bool lastLineExact = false;
    };

    // The text, runs and style now; false when the paragraph holds what the
    // lines cannot be laid out in parts for (another object than text, a
    // tab, a line break, a bullet, a first line indented apart).
    bool TakeContent(SLaidOut& now) const;
    // Lays out the lines the change since the last layout touched; false
    // when that cannot be told, and the paragraph is then laid out whole.
    bool LayoutChange(wxDC& dc, wxRichTextDrawingContext& context, SLaidOut& now);
    // Keeps what the layout just made.
    void KeepLayout(SLaidOut& now);

    bool m_known = false;
    SLaidOut m_last;
    // A buffer for the next layout's text.
    wxString m_spareText;
};

}  // namespace zowx
