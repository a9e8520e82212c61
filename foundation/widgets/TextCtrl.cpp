#include "foundation/widgets/TextCtrl.h"
#include "foundation/base/FlagScope.h"

#include <wx/app.h>

namespace zowx {

CZoTextCtrl::CZoTextCtrl(wxWindow* parent, const wxString& value, const wxString& name)
    : wxTextCtrl(parent, wxID_ANY, value, wxDefaultPosition, wxDefaultSize, wxTE_NO_VSCROLL,
                 wxDefaultValidator, name)
{
}

bool CZoTextCtrl::OwnsKey(const wxKeyEvent&) const
{
    return true;
}

namespace {

bool IsUndoKey(const wxKeyEvent& event)
{
    return event.ControlDown() && event.GetKeyCode() == 'Z';
}

bool IsRedoKey(const wxKeyEvent& event)
{
    return event.ControlDown() && event.GetKeyCode() == 'Y';
}

} // namespace

MyTextCtrl::MyTextCtrl(wxWindow* parent, const wxString& value, const wxSize& size)
    : wxTextCtrl(parent, kId, value, wxDefaultPosition, size,
                 wxTE_MULTILINE | wxTE_RICH | wxTE_NOHIDESEL | wxHSCROLL, wxDefaultValidator,
                 "text")
{
    m_current = Capture();
    Bind(wxEVT_TEXT, &MyTextCtrl::OnText, this);
    Bind(wxEVT_KEY_DOWN, &MyTextCtrl::OnKeyDown, this);
}

MyTextCtrl::~MyTextCtrl() = default;

bool MyTextCtrl::OwnsKey(const wxKeyEvent& event) const
{
    return IsUndoKey(event) || IsRedoKey(event) || IsTextEditingKey(event);
}

MyTextCtrl::SState MyTextCtrl::Capture()
{
    SState state;
    state.text = GetValue();
    GetSelection(&state.selectionFrom, &state.selectionTo);
    const long last = GetLastPosition();
    for (long pos = 0; pos < last; ++pos) {
        wxTextAttr style;
        if (!GetStyle(pos, style))
            break;
        if (!state.styles.empty() && state.styles.back().to == pos &&
            state.styles.back().style == style)
            state.styles.back().to = pos + 1;
        else
            state.styles.push_back({pos, pos + 1, style});
    }
    return state;
}

void MyTextCtrl::Restore(const SState& state)
{
    zowx::CFlagScope restoring(m_restoring);
    SetValue(state.text);
    for (const SStyleRun& run : state.styles)
        SetStyle(run.from, run.to, run.style);
    SetSelection(state.selectionFrom, state.selectionTo);
}

void MyTextCtrl::RefreshCurrent()
{
    m_refreshQueued = false;
    m_styleRefreshQueued = false;
    m_current = Capture();
}

bool MyTextCtrl::SetStyle(long start, long end, const wxTextAttr& style)
{
    const bool done = wxTextCtrl::SetStyle(start, end, style);
    // A change of style alone is no undo step, but the step that the next
    // edit records must hold it. Several styles are often set in a row, so
    // they are taken once, at the next idle time.
    if (done && !m_restoring && !m_styleRefreshQueued) {
        m_styleRefreshQueued = true;
        CallAfter([this] {
            if (m_styleRefreshQueued)
                RefreshCurrent();
        });
    }
    return done;
}

void MyTextCtrl::OnText(wxCommandEvent& event)
{
    event.Skip();
    if (m_restoring)
        return;
    // Changes that follow each other without an idle time between them are
    // one edit (typing over a selection deletes it, then inserts): one step.
    if (!m_refreshQueued) {
        m_undo.push_back(std::move(m_current));
        if (m_undo.size() > kUndoLimit)
            m_undo.erase(m_undo.begin());
        m_redo.clear();
        // The dialog styles newly typed letters in its own handler of this
        // event, after this one; the styles are taken again once it has run.
        m_refreshQueued = true;
        CallAfter([this] {
            if (m_refreshQueued)
                RefreshCurrent();
        });
    }
    m_current = Capture();
}

void MyTextCtrl::Step(std::vector<SState>& from, std::vector<SState>& to)
{
    if (from.empty())
        return;
    zowx::CFlagScope modifying(m_modifying);
    if (m_refreshQueued)
        RefreshCurrent();
    to.push_back(std::move(m_current));
    m_current = std::move(from.back());
    from.pop_back();
    Restore(m_current);
}

void MyTextCtrl::Undo()
{
    Step(m_undo, m_redo);
}

void MyTextCtrl::Redo()
{
    Step(m_redo, m_undo);
}

bool MyTextCtrl::CanUndo() const
{
    return !m_undo.empty();
}

bool MyTextCtrl::CanRedo() const
{
    return !m_redo.empty();
}

void MyTextCtrl::ClearUndoHistory()
{
    m_undo.clear();
    m_redo.clear();
    RefreshCurrent();
}

void MyTextCtrl::OnKeyDown(wxKeyEvent& event)
{
    if (IsUndoKey(event))
        Undo();
    else if (IsRedoKey(event))
        Redo();
    else
        event.Skip();
}

} // namespace zowx
