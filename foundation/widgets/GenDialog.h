// Small modal dialogs described as a list of items rather than laid out by
// hand: each item is bound to one of the caller's variables through a
// validator, and the builder puts labels and controls into a two-column
// grid above a separator and the OK and Cancel buttons. After OK every
// bound variable holds the edited value; after Cancel, or while a value is
// refused, none of them has changed.
//
//   zowx::CGenDialog dialog;
//   dialog.SetTitle(title);
//   dialog.Add(new zowx::GenDialogDetail::CDlgItem(
//                  zowx::GenDialogDetail::NewMinMaxValidatorI(&n, 1, 100), label, true))
//         .Add(zowx::GenDialogDetail::NewCheckBox(checkLabel, &flag));
//   if (dialog.ShowModal(parent) == wxID_OK) ...
//
// Also here: CSingleChoiceMBox, a message box whose answer is one of
// several labelled buttons stacked one above the other.
#pragma once

#include <boost/noncopyable.hpp>
#include <wx/dialog.h>

#include <memory>
#include <optional>
#include <vector>

class wxBoxSizer;
class wxColour;
class wxGridBagSizer;
class wxValidator;

namespace zowx {

namespace GenDialogDetail {
class CGdColourValidator;
}

struct CGenDialogTypes
{
    class CDlgItemBase;
    class CGenDialogImpl;
};

class CGenDialogTypes::CDlgItemBase : boost::noncopyable
{
public:
    virtual ~CDlgItemBase() = default;
    // Places the item in the next row (the row counter is advanced first)
    // with the given control id.
    virtual void AddTo(wxGridBagSizer* sizer, wxWindow* window, int& row, int id) = 0;
};

class CGenDialogTypes::CGenDialogImpl : public wxDialog, public CGenDialogTypes
{
public:
    // The first item's control gets this id less one, the next one less
    // two, and so on.
    static constexpr int kFirstId = 0x7FFF;

    CGenDialogImpl();
    ~CGenDialogImpl() override;

    void AddItem(CDlgItemBase* item);

    // The title may be set before the window exists; it is used when the
    // window is made. Without one the dialog carries the application name.
    void SetTitle(const wxString& title) override;
    wxString GetTitle() const override;

    // Makes and lays out the window, once.
    bool Build(wxWindow* parent);

    // Reads every control first and writes the variables only when all
    // of them accepted their values. A plain framework validator that a
    // caller gave an item writes its variable itself, before the others.
    bool TransferDataFromWindow() override;

private:
    // Centres the dialog again, once, when the window manager's frame
    // arrives after it is shown and has changed its size.
    void OnSize(wxSizeEvent& event);

    std::vector<std::unique_ptr<CDlgItemBase>> m_items;
    long m_buttonFlags = wxOK | wxCANCEL;
    std::optional<wxString> m_title;
    bool m_built = false;
    // The frame around the client area when the dialog was centred, until
    // it has been centred in its real frame.
    std::optional<wxSize> m_frameWhenCentred;
};

// The handle a caller keeps on the stack; the window exists from
// ShowModal until the handle is destroyed.
class CGenDialog : public CGenDialogTypes
{
public:
    CGenDialog();
    virtual ~CGenDialog();
    CGenDialog(const CGenDialog&) = delete;
    CGenDialog& operator=(const CGenDialog&) = delete;

    // Takes ownership of the item and appends it.
    CGenDialog& Add(CDlgItemBase* item);
    void SetTitle(const wxString& title);
    // Builds the window over the parent and runs it: wxID_OK or wxID_CANCEL
    // (also for the close box).
    int ShowModal(wxWindow* parent);

    CGenDialogImpl* GetImpl() const { return m_impl; }

private:
    CGenDialogImpl* m_impl;
};

namespace GenDialogDetail {

// An empty row.
class CSpacer : public CGenDialogTypes::CDlgItemBase
{
public:
    void AddTo(wxGridBagSizer* sizer, wxWindow* window, int& row, int id) override;
};

// A text across both columns; it may hold line breaks.
class CMultiLineStaticText : public CGenDialogTypes::CDlgItemBase
{
public:
    explicit CMultiLineStaticText(const wxString& text) : m_text(text) {}
    void AddTo(wxGridBagSizer* sizer, wxWindow* window, int& row, int id) override;

private:
    wxString m_text;
};

// A label and a field. With a min/max validator the field is a spin
// control, otherwise a text control (right-aligned when asked).
class CDlgItem : public CGenDialogTypes::CDlgItemBase
{
public:
    CDlgItem(wxValidator* validator, const wxString& label, bool rightAlign);
    ~CDlgItem() override;
    void AddTo(wxGridBagSizer* sizer, wxWindow* window, int& row, int id) override;
    int GetId() const { return m_id; }

private:
    wxValidator* m_validator;
    wxString m_label;
    int m_id = -3;
    bool m_rightAlign;
};

// A check box across both columns.
class CCheckBox : public CGenDialogTypes::CDlgItemBase
{
public:
    CCheckBox(wxValidator* validator, const wxString& label);
    ~CCheckBox() override;
    void AddTo(wxGridBagSizer* sizer, wxWindow* window, int& row, int id) override;
    int GetId() const { return m_id; }

private:
    wxValidator* m_validator;
    wxString m_label;
    int m_id = -3;
};

// The colour label and a colour picker button.
class CSolidColourItem : public CGenDialogTypes::CDlgItemBase
{
public:
    explicit CSolidColourItem(CGdColourValidator* validator);
    ~CSolidColourItem() override;
    void AddTo(wxGridBagSizer* sizer, wxWindow* window, int& row, int id) override;
    int GetId() const { return m_id; }

private:
    CGdColourValidator* m_validator;
    wxString m_label;
    int m_id = -3;
};

CSpacer* NewSpacer();
CMultiLineStaticText* NewMultiLineStaticText(const wxString& text);
CDlgItem* NewTextItem(const wxString& label, wxString* target);
CDlgItem* NewFixedValueItem(double* target);
CSolidColourItem* NewSolidColourItem(wxColour* target);
CCheckBox* NewCheckBox(const wxString& label, bool* target);

} // namespace GenDialogDetail

struct CSingleChoiceMBoxData
{
    wxBoxSizer* m_mainSizer = nullptr;
    std::optional<int> m_chosenId;
};

// A message box answered by one of several stacked buttons; ShowModal
// returns the id of the button pressed (wxID_CANCEL for the close box).
class CSingleChoiceMBox : public wxDialog, public CSingleChoiceMBoxData
{
public:
    CSingleChoiceMBox();
    CSingleChoiceMBox(wxWindow* parent, const wxString& message);
    ~CSingleChoiceMBox() override;

    bool Create(wxWindow* parent, const wxString& message);
    // One button row. wxEXPAND in the flags makes the button as wide as the
    // box, wxALIGN_RIGHT keeps its own width on the right.
    void AddChoice(const wxString& label, int id, bool isDefault, int flags);

private:
    void OnButton(wxCommandEvent& event);

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(CSingleChoiceMBox);
    wxDECLARE_EVENT_TABLE();
};

} // namespace zowx
