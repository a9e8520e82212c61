// Text controls whose keys the frame does not take: the single-line field
// of the property pane, and the multi-line rich field of the text dialogs,
// which has its own undo and redo.
#pragma once

#include "foundation/widgets/ControlsKeyOwner.h"
#include "foundation/widgets/DCGuards.h"

#include <wx/textctrl.h>

#include <vector>

namespace zowx {

// A single-line text field. Every key typed into it is its own, so not even
// a frame shortcut without modifiers fires while it has the focus.
class CZoTextCtrl : public wxTextCtrl, public CKeyOwner
{
public:
    CZoTextCtrl(wxWindow* parent, const wxString& value, const wxString& name);

    bool OwnsKey(const wxKeyEvent& event) const override;
};

// Scope of the letter type of the rich text editors.
struct CZoRichTextControlTypes
{
};

// The letter-style part of the rich text editors. The text dialogs give it
// the letters and the typing style; here it only anchors the class chain.
class CZoRichTextControlData : public CZoRichTextControlTypes, public CEnterKeyEater
{
public:
    CZoRichTextControlData() = default;
    ~CZoRichTextControlData() override = default;
};

// The content field of the text dialogs: multi-line, rich, selection shown
// while unfocused, horizontal scrolling. GTK's text view keeps no undo
// history, so the field keeps its own: every change of the text is one step
// holding the text, the styles of its characters and the selection.
// Ctrl+Z undoes and Ctrl+Y redoes (Shift and Alt are not looked at), and
// those keys are never taken by the frame.
class MyTextCtrl : public wxTextCtrl, public CZoRichTextControlData, public CKeyOwner
{
public:
    static constexpr int kId = 101;
    static constexpr size_t kUndoLimit = 100;

    MyTextCtrl(wxWindow* parent, const wxString& value, const wxSize& size);
    ~MyTextCtrl() override;

    void Undo() override;
    void Redo() override;
    bool CanUndo() const override;
    bool CanRedo() const override;
    // Forgets every undo and redo step; the text stays.
    void ClearUndoHistory();

    bool SetStyle(long start, long end, const wxTextAttr& style) override;

    bool OwnsKey(const wxKeyEvent& event) const override;

    // Kept for the text dialog's handlers: the last selection seen, the
    // appending flag, and whether the last key was Backspace.
    long m_selectionFrom = 0;
    long m_selectionTo = 0;
    bool m_appending = false;
    bool m_afterBackspace = false;
    // True while Undo or Redo (or the dialog, around a change of its own)
    // changes the text, so that such a change is not taken for typing.
    // Undo and Redo restore its previous value when they end.
    bool m_modifying = false;

private:
    struct SStyleRun
    {
        long from;
        long to;
        wxTextAttr style;
    };
    struct SState
    {
        wxString text;
        std::vector<SStyleRun> styles;
        long selectionFrom = 0;
        long selectionTo = 0;
    };

    SState Capture();
    void Restore(const SState& state);
    void Step(std::vector<SState>& from, std::vector<SState>& to);
    void OnText(wxCommandEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void RefreshCurrent();

    bool m_restoring = false;
    bool m_refreshQueued = false;
    bool m_styleRefreshQueued = false;
    SState m_current;
    std::vector<SState> m_undo;
    std::vector<SState> m_redo;
};

} // namespace zowx
