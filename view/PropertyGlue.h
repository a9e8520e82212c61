#pragma once
// What the property pane asks the view about a property's meaning: its
// caption and unit, the controls of its row (as generator records the pane
// turns into windows), and the command that applies an edited value.
#include "view/MainView.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <climits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class wxWindow;

// One control of a pane row: its window id (-1 any) and whether it is
// disabled. The kinds below add what the control shows.
class C_MV::CCtrlGenerator
{
public:
    static constexpr int kAnyId = -1;

    explicit CCtrlGenerator(int id = kAnyId, bool disabled = false) : m_id(id), m_disabled(disabled) {}
    virtual ~CCtrlGenerator() = default;
    int GetId() const { return m_id; }
    bool IsDisabled() const { return m_disabled; }

private:
    int m_id;
    bool m_disabled;
};

// The caption before the control ("Title :").
class C_MV::CPreStaticTextGenerator : public C_MV::CCtrlGenerator
{
public:
    explicit CPreStaticTextGenerator(const wxString& text) : m_text(text) {}
    const wxString& GetText() const { return m_text; }

private:
    wxString m_text;
};

// The unit after the control.
class C_MV::CPostStaticTextGenerator : public C_MV::CCtrlGenerator
{
public:
    explicit CPostStaticTextGenerator(const wxString& text) : m_text(text) {}
    const wxString& GetText() const { return m_text; }

private:
    wxString m_text;
};

class C_MV::CCheckBoxGenerator : public C_MV::CCtrlGenerator
{
public:
    CCheckBoxGenerator(const wxString& label, bool disabled) : CCtrlGenerator(kAnyId, disabled), m_label(label) {}
    const wxString& GetLabel() const { return m_label; }

private:
    wxString m_label;
};

// A choice of fixed words. Each word has the value text the property takes
// when it is chosen (its position, unless the list says otherwise); the
// pane gives the combo box's items these texts as their client data.
class C_MV::CComboBoxGenerator : public C_MV::CCtrlGenerator
{
public:
    CComboBoxGenerator(int id, const wxArrayString& words, const wxArrayString& values)
        : CCtrlGenerator(id, false), m_words(words), m_values(values)
    {}
    const wxArrayString& GetWords() const { return m_words; }
    const wxArrayString& GetValues() const { return m_values; }

private:
    wxArrayString m_words;
    wxArrayString m_values;
};

// A one-line text field, at most kMaxLength characters long.
class C_MV::CTextCtrlGenerator : public C_MV::CCtrlGenerator
{
public:
    static constexpr int kMaxLength = 64;
    CTextCtrlGenerator(int id, bool disabled) : CCtrlGenerator(id, disabled) {}
};

class C_MV::CSpinCtrlGenerator : public C_MV::CCtrlGenerator
{
public:
    CSpinCtrlGenerator(int min, int max) : m_min(min), m_max(max) {}
    int GetMin() const { return m_min; }
    int GetMax() const { return m_max; }

private:
    int m_min;
    int m_max;
};

class C_MV::CColorPickerButtonGenerator : public C_MV::CCtrlGenerator
{
public:
    explicit CColorPickerButtonGenerator(bool disabled) : CCtrlGenerator(kAnyId, disabled) {}
};

typedef std::vector<std::shared_ptr<C_MV::CCtrlGenerator>> CtrlGeneratorList;

// The kinds of control a property's row has.
enum class EPropertyControl
{
    kNumber,
    kCheckBox,
    kChoice,
    kText,
    kColour
};

// The generator id of the Title field and of the Flash version choice.
constexpr int kTitleControlId = 100;

struct SPropertyCaption
{
    wxString caption;
    wxString unit;
};

// The caption and unit of a property id: the view's table, else the
// property extension table's, else "UNDEFINED" without unit.
SPropertyCaption GetPropertyCaption(int propertyId);
// The kind of control of a property id: the view's table; an id outside it
// is a number when its extension-table kind is "Number", else a text.
EPropertyControl GetPropertyControlKind(int propertyId);
// The extension table's caption, unit and kind of an id (its three fields
// after the range), when it has a record for the id.
struct SExPropertyText
{
    wxString caption;
    wxString unit;
    wxString kind;
};
std::optional<SExPropertyText> FindExPropertyText(int propertyId);

// Appends the generators of the property's row.
void CreatePropertyControl(CtrlGeneratorList& list, int propertyId, bool readOnly);

// The control's value as the property's value text; none for a control
// without a value (static texts); a colour button gives its packed colour.
std::optional<wxString> GetControlValueAsString(wxWindow* control);

// Applies the committed control's value to the targets as one undoable
// command; true when a command was submitted. An invalid value shows a
// message and submits nothing, as does an unchanged value.
bool ApplyPropertyChange(int propertyId, const ZoObjSet& targets, wxWindow* control, CMainView& view,
                         const CZoObjTypes::CZoObjPtr& owner);

class IViewPropertyPane;

// When the pane's owner is a drawing pad or a flip animation and the first
// selected object of the selection's level is a page, the page is marked
// with the owner's page kind (CZoPage::kPageKindDrawingPad or
// kPageKindFlipAnimation), which the stage reads for its onion skin.
void MarkPageKind(const IViewPropertyPane& pane, const CViewSelection& selection);
