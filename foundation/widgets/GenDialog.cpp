/*
 * Builds modal dialogs from a list of items and moves their values to the caller's variables, and
 * also provides a box of choice buttons. CGenDialog collects items, and its ShowModal creates the
 * window on the first call, when each item places its controls in a shared grid and advances the
 * row counter. Items must therefore be added before that call. On transfer, staged validators
 * first read every field and commit only when nothing has refused. CSingleChoiceMBox works
 * separately: Create lays out the message, AddChoice appends buttons, and a click ends the box
 * with the button's id.
 */
#include "foundation/widgets/GenDialog.h"

#include "foundation/widgets/Controls.h"
#include "foundation/widgets/ControlsColourButton.h"
#include "foundation/widgets/DCGuards.h"
#include "foundation/base/Environment.h"
#include "foundation/widgets/SpinCtrl.h"
#include "foundation/base/UiStrings.h"
#include "foundation/widgets/Validators.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/gbsizer.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(zowx::CSingleChoiceMBox, wxDialog);

namespace zowx {

namespace
{

// Widens the dialog so that its whole title fits in its title bar. The
// client area is widened, not the window: see FitToContents.
void WidenForTitle(wxDialog& dialog)
{
    const int needed = WidthForWholeTitle(dialog, dialog.GetTitle());
    // Turns the window width needed into a client width. With a window 300 wide, a client area of
    // 290 and 400 needed, the frame takes 10, so the client area becomes 390.
    const int frameWidth = dialog.GetSize().x - dialog.GetClientSize().x;
    if (dialog.GetSize().x < needed)
        dialog.SetClientSize(needed - frameWidth, dialog.GetClientSize().y);
}

// Sizes the dialog by its client area. Before it is first shown, the window
// manager's frame may not be known yet (taken as none); a size given for the
// whole window is then kept when the frame arrives and the title bar eats
// into the fields and buttons, while a client size is kept and the window
// grows around it.
void FitToContents(wxDialog& dialog)
{
    // The minimum size is taken last, so that it covers both the contents and the widened title.
    // Set earlier, it would let the user shrink the dialog until the title is cut off.
    dialog.GetSizer()->Fit(&dialog);
    WidenForTitle(dialog);
    dialog.SetMinSize(dialog.GetSize());
}

}  // namespace

// --- the dialog ---

CGenDialogTypes::CGenDialogImpl::CGenDialogImpl() = default;

CGenDialogTypes::CGenDialogImpl::~CGenDialogImpl()
{
    // Entries are removed from the last added to the first, an order that a vector's own
    // destruction does not promise. This happens before the wxDialog base destroys the child
    // controls.
    while (!m_items.empty())
        m_items.pop_back();
}

void CGenDialogTypes::CGenDialogImpl::AddItem(CDlgItemBase* item)
{
    // A null item is ignored. An item added after Build gets no controls, because Build goes
    // through the list just once.
    if (item)
        m_items.emplace_back(item);
}

void CGenDialogTypes::CGenDialogImpl::SetTitle(const wxString& title)
{
    // Before Build there is no window to carry the title, so it is stored and handed to Create
    // later. Once built, the window is updated as well.
    m_title = title;
    if (m_built)
        wxDialog::SetTitle(title);
}

wxString CGenDialogTypes::CGenDialogImpl::GetTitle() const
{
    // The application name stands in only for a title that was never set; a title set to empty
    // text stays empty.
    return m_title ? *m_title : GetApplicationName();
}

bool CGenDialogTypes::CGenDialogImpl::Build(wxWindow* parent)
{
    // A second ShowModal reuses the window with its existing controls, and the parent passed then
    // has no effect.
    if (m_built)
        return true;
    long style = wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER;
    // The title bar offers a close box only when there is a Cancel button, since closing a dialog
    // that way counts as cancelling.
    if (m_buttonFlags & wxCANCEL)
        style |= wxCLOSE_BOX;
    // On failure m_built stays false, so a later call can try again.
    if (!Create(parent, wxID_ANY, GetTitle(), wxDefaultPosition, wxDefaultSize, style, "dialog"))
        return false;
    m_built = true;
    MakeComposited(this);

    auto* sizer = new wxGridBagSizer(7, 2);
    sizer->SetEmptyCellSize(wxSize(5, 5));
    SetSizer(sizer);

    // Row 0 and columns 0 and 3 stay empty: they are the dialog's margins.
    int row = 0;
    // Ids count down and are lowered before use: the first item gets kFirstId - 1, the second
    // kFirstId - 2. Spacers and static texts use up an id as well. The row goes in by reference,
    // and the first item moves it from 0 to 1.
    int id = kFirstId;
    for (const auto& item : m_items)
        item->AddTo(sizer, this, row, --id);

    ++row;
    auto* line = new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  wxLI_HORIZONTAL, "staticLine");
    sizer->Add(line, wxGBPosition(row, 0), wxGBSpan(1, 4),
               wxEXPAND | wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxTOP, 10);
    ++row;
    sizer->Add(CreateStdDialogButtonSizer(m_buttonFlags), wxGBPosition(row, 1), wxGBSpan(1, 2),
               wxEXPAND | wxALIGN_RIGHT);
    ++row;
    // A tiny spacer opens one more row, which keeps a margin under the buttons.
    sizer->Add(1, 1, wxGBPosition(row, 1));

    // The sizer knows its number of columns only once it has measured them.
    sizer->CalcMin();
    // Column 2 holds the input controls, so extra width goes to them while the label column keeps
    // its size.
    sizer->AddGrowableCol(2, 0);
    FitToContents(*this);
    CentreOnParent();
    // Remembers the frame's size as known at centring. OnSize compares against it to notice a
    // frame that arrives later.
    m_frameWhenCentred = GetSize() - GetClientSize();
    Bind(wxEVT_SIZE, &CGenDialogImpl::OnSize, this);
    return true;
}

void CGenDialogTypes::CGenDialogImpl::OnSize(wxSizeEvent& event)
{
    event.Skip();
    // Ordinary resizing leaves the frame's size unchanged and returns here, so a dialog the user
    // resizes is not moved.
    if (!m_frameWhenCentred || !IsShown() || GetSize() - GetClientSize() == *m_frameWhenCentred)
        return;
    // Cleared before centring, so the correction happens once and a size event arising from it
    // returns early.
    m_frameWhenCentred.reset();
    CentreOnParent();
}

// Works in two phases so that a refusal leaves the staged targets as they were. If the third of
// three staged fields is refused, the first two have been read but not committed; the false result
// makes the standard OK handling keep the dialog open.
bool CGenDialogTypes::CGenDialogImpl::TransferDataFromWindow()
{
    std::vector<GenDialogDetail::CGdStagedValidator*> read;
    std::vector<wxValidator*> others;
    // Only direct children are visited, which fits AddTo: the items are given the dialog itself as
    // parent for their controls.
    for (wxWindow* child : GetChildren()) {
        wxValidator* validator = child->GetValidator();
        if (!validator)
            continue;
        auto* staged = dynamic_cast<GenDialogDetail::CGdStagedValidator*>(validator);
        if (!staged) {
            // A validator of the framework given to an item by its caller
            // writes at once; it runs after every staged one has read.
            others.push_back(validator);
            continue;
        }
        if (!staged->ReadWindow())
            return false;
        read.push_back(staged);
    }
    // These run between reading and committing, so a refusal here still leaves every staged target
    // unwritten.
    for (wxValidator* validator : others)
        if (!validator->TransferFromWindow())
            return false;
    // Nothing after this point can return false. A new check belongs above this loop.
    for (auto* staged : read)
        staged->Commit();
    return true;
}

// --- the handle ---

CGenDialog::CGenDialog() : m_impl(new CGenDialogImpl) {}

CGenDialog::~CGenDialog()
{
    // The handle owns the dialog and deletes it directly, so the window and its controls go with
    // the handle instead of waiting for idle time as with Destroy.
    delete m_impl;
}

CGenDialog& CGenDialog::Add(CDlgItemBase* item)
{
    m_impl->AddItem(item);
    return *this;
}

void CGenDialog::SetTitle(const wxString& title)
{
    m_impl->SetTitle(title);
}

int CGenDialog::ShowModal(wxWindow* parent)
{
    // A window that could not be created is reported as a cancel, so callers need only one test
    // for "no result".
    if (!m_impl->Build(parent))
        return wxID_CANCEL;
    return m_impl->ShowModal();
}

// --- the items ---

namespace GenDialogDetail {

namespace {

wxStaticText* NewLabel(wxWindow* window, const wxString& text)
{
    return new wxStaticText(window, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, 0,
                            "staticText");
}

} // namespace

void CSpacer::AddTo(wxGridBagSizer*, wxWindow*, int& row, int)
{
    // The skipped row stays empty and takes the height of the empty cell size that Build sets, 5
    // pixels, besides the gaps between rows.
    ++row;
}

void CMultiLineStaticText::AddTo(wxGridBagSizer* sizer, wxWindow* window, int& row, int)
{
    // On entry row is the last row in use, so each item steps forward before placing anything. An
    // item that did not would collide with the one before it, as two grid items may not share a
    // cell.
    ++row;
    sizer->Add(NewLabel(window, m_text), wxGBPosition(row, 1), wxGBSpan(1, 2),
               wxALIGN_CENTER_VERTICAL);
}

CDlgItem::CDlgItem(wxValidator* validator, const wxString& label, bool rightAlign)
    : m_validator(validator), m_label(label), m_rightAlign(rightAlign)
{
}

CDlgItem::~CDlgItem()
{
    // SetValidator gives the control a clone, so the original still belongs to the item and is
    // deleted here.
    delete m_validator;
}

void CDlgItem::AddTo(wxGridBagSizer* sizer, wxWindow* window, int& row, int id)
{
    ++row;
    m_id = id;
    sizer->Add(NewLabel(window, m_label), wxGBPosition(row, 1), wxDefaultSpan,
               wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    wxWindow* control;
    // A spin validator makes its own control, and the right-align flag is then not used. Any other
    // validator, or none, gets a text field; the cast of a null validator simply yields null.
    if (auto* spin = dynamic_cast<CGdSpinValidator*>(m_validator))
        control = spin->CreateControl(window, id);
    else
        control = new wxTextCtrl(window, id, wxString(), wxDefaultPosition, wxDefaultSize,
                                 m_rightAlign ? wxTE_RIGHT : 0, wxDefaultValidator, "text");
    sizer->Add(control, wxGBPosition(row, 2), wxDefaultSpan, wxEXPAND);
    // The field is created empty: its first text comes from the validator when wxWidgets
    // initialises the dialog on showing it.
    if (m_validator)
        control->SetValidator(*m_validator);
}

CCheckBox::CCheckBox(wxValidator* validator, const wxString& label)
    : m_validator(validator), m_label(label)
{
}

CCheckBox::~CCheckBox()
{
    delete m_validator;
}

void CCheckBox::AddTo(wxGridBagSizer* sizer, wxWindow* window, int& row, int id)
{
    ++row;
    m_id = id;
    auto* check = new wxCheckBox(window, id, m_label, wxDefaultPosition, wxDefaultSize, 0,
                                 wxDefaultValidator, "check");
    // A check box carries its own label, so it spans both the label and the control column.
    sizer->Add(check, wxGBPosition(row, 1), wxGBSpan(1, 2), wxALIGN_CENTER_VERTICAL);
    if (m_validator)
        check->SetValidator(*m_validator);
}

CSolidColourItem::CSolidColourItem(CGdColourValidator* validator)
    : m_validator(validator), m_label(UiStrings::kLabelColor)
{
}

CSolidColourItem::~CSolidColourItem()
{
    delete m_validator;
}

void CSolidColourItem::AddTo(wxGridBagSizer* sizer, wxWindow* window, int& row, int id)
{
    ++row;
    m_id = id;
    sizer->Add(NewLabel(window, m_label), wxGBPosition(row, 1), wxDefaultSpan,
               wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    auto* button = new CColorPickerButton(window, id, wxSize(60, 20), "button");
    // Without wxEXPAND the button keeps its 60 x 20 size when the column grows.
    sizer->Add(button, wxGBPosition(row, 2));
    if (m_validator)
        button->SetValidator(*m_validator);
}

CSpacer* NewSpacer()
{
    return new CSpacer;
}

CMultiLineStaticText* NewMultiLineStaticText(const wxString& text)
{
    return new CMultiLineStaticText(text);
}

// The target is passed on as a pointer, so the variable must outlive the dialog. The same holds
// for the other factories that take a target.
CDlgItem* NewTextItem(const wxString& label, wxString* target)
{
    return new CDlgItem(new TGdGenericValidator<wxString>(target), label, false);
}

CDlgItem* NewFixedValueItem(double* target)
{
    return new CDlgItem(new CGdFixedValueValidator(target), UiStrings::kColumnDefaultValue, true);
}

CSolidColourItem* NewSolidColourItem(wxColour* target)
{
    return new CSolidColourItem(new CGdColourValidator(target));
}

CCheckBox* NewCheckBox(const wxString& label, bool* target)
{
    return new CCheckBox(new TGdGenericValidator<bool>(target), label);
}

} // namespace GenDialogDetail

// --- the single-choice box ---

wxBEGIN_EVENT_TABLE(CSingleChoiceMBox, wxDialog)
    EVT_BUTTON(wxID_ANY, CSingleChoiceMBox::OnButton)
wxEND_EVENT_TABLE()

CSingleChoiceMBox::CSingleChoiceMBox() = default;

CSingleChoiceMBox::CSingleChoiceMBox(wxWindow* parent, const wxString& message)
{
    Create(parent, message);
}

CSingleChoiceMBox::~CSingleChoiceMBox()
{
    m_chosenId.reset();
}

bool CSingleChoiceMBox::Create(wxWindow* parent, const wxString& message)
{
    if (!wxDialog::Create(parent, wxID_ANY, UiStrings::kAppTitle, wxDefaultPosition,
                          wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "dialog"))
        return false;
    m_mainSizer = new wxBoxSizer(wxVERTICAL);
    m_mainSizer->Add(7, 7);
    m_mainSizer->Add(CreateTextSizer(message), 0, wxEXPAND);
    m_mainSizer->Add(7, 7);
    SetSizer(m_mainSizer);
    // Makes the size needed for the message the dialog's minimum. AddChoice later enlarges the
    // window with Fit.
    m_mainSizer->SetSizeHints(this);
    Fit();
    return true;
}

// Needs the sizer made by Create, so Create must come first. Choices appear in the order of the
// calls, each in a row of its own followed by a 7-pixel gap.
void CSingleChoiceMBox::AddChoice(const wxString& label, int id, bool isDefault, int flags)
{
    if (!m_mainSizer)
        return;
    auto* button = new wxButton(this, id, label, wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, "button");
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(7, 7);
    // Inside the row only the vertical flags mean anything; the row itself
    // is aligned in the box.
    row->Add(button, 1, flags & ~(wxALIGN_RIGHT | wxALIGN_CENTER_HORIZONTAL));
    row->Add(7, 7);
    m_mainSizer->Add(row, 1, flags);
    m_mainSizer->Add(7, 7);
    // If several choices are marked as default, the last one added keeps both the focus and the
    // Enter key.
    if (isDefault) {
        button->SetFocus();
        button->SetDefault();
    }
    // The window was already fitted to the earlier contents, so it must be fitted again to make
    // room for the new row.
    Fit();
}

// Handles every button in the box. The event is not skipped, so wxDialog's own treatment of ids
// such as wxID_OK and wxID_CANCEL does not run, and ShowModal returns exactly the id given to
// AddChoice.
void CSingleChoiceMBox::OnButton(wxCommandEvent& event)
{
    m_chosenId = event.GetId();
    EndModal(event.GetId());
}

} // namespace zowx
