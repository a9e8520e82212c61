/*
 * Builds a form for one trigger and action pair, loads an existing unit into it and turns the
 * controls back into two records. The constructed rows are filed by control id, and each change of
 * a radio box shows only the rows that the chosen trigger and action need. The page owner and the
 * unit to edit have to be set before the form is built, since the page titles are read then and
 * the unit is shown right after the layout. Page and item dialogs share the action half and supply
 * their own trigger half. Radio rows travel as plain indices, so the choice lists and the kPick
 * enums must keep the same order.
 */
#include "dialogs/ScriptUnitDialog.h"

#include "foundation/base/Format.h"
#include "foundation/base/UiStrings.h"
#include "model/document/ZoPage.h"
#include "model/document/ZoPageOwner.h"
#include "model/units/ZoKeyNames.h"

#include <wx/combobox.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

using namespace NScriptUnitObj;

namespace
{
constexpr int kMargin = 8;
constexpr int kNoteMargin = 4;
constexpr int kRadioColumns = 3;

// The order must match the kPick enum of the actions, because ActionIndexOf and GetActionRecord
// exchange bare row indices with the radio box. For example, kChoiceOpenUrl is the fifth text, so
// its row is 4, the value of kPickOpenUrl.
const wxArrayString& ActionChoices()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The loop goes through pointers, which spares a copy of each text into the initializer
    // list.
    static const wxArrayString choices = [] {
        wxArrayString list;
        for (const wxString* text : {&UiStrings::kChoiceMoveToSpecifiedPage, &UiStrings::kChoiceMoveToTopOfPage,
                                     &UiStrings::kChoiceMoveToPreviousPage, &UiStrings::kChoiceMoveToNextPage,
                                     &UiStrings::kChoiceOpenUrl, &UiStrings::kChoiceStop, &UiStrings::kChoicePlay})
            list.Add(*text);
        return list;
    }();
    return choices;
}

// Rows follow CDlgScriptUnitPage's enum, from kPickPageEnd at 0 to kPickKey at 3; a text moved
// here without its enum value would select another trigger.
const wxArrayString& PageTriggerChoices()
{
    static const wxArrayString choices = [] {
        wxArrayString list;
        for (const wxString* text : {&UiStrings::kChoiceEndOfPage, &UiStrings::kChoiceTopOfPage,
                                     &UiStrings::kChoiceOnSpecifiedFrame, &UiStrings::kChoiceWhenKeyPressed})
            list.Add(*text);
        return list;
    }();
    return choices;
}

// Rows follow CDlgScriptUnitItem's enum: click 0, over 1, out 2.
const wxArrayString& ItemTriggerChoices()
{
    static const wxArrayString choices = [] {
        wxArrayString list;
        for (const wxString* text :
             {&UiStrings::kChoiceMouseClicked, &UiStrings::kChoiceMouseOver, &UiStrings::kChoiceMouseOut})
            list.Add(*text);
        return list;
    }();
    return choices;
}

// One choice for each row of the key-name table, unsorted and unfiltered, so that a combo row is
// also a table row. KeyCodeAt and FindKeyIndex depend on this.
const wxArrayString& KeyChoices()
{
    static const wxArrayString choices = [] {
        wxArrayString list;
        for (size_t i = 0; i < kKeyNameCount; ++i)
            list.Add(kKeyNameTable[i].name);
        return list;
    }();
    return choices;
}

// The window targets the "Target : " field offers; the user may type others.
const wxArrayString& TargetChoices()
{
    static const wxArrayString choices = [] {
        wxArrayString list;
        for (const char* text : {"", "_blank", "_top", "_self", "_parent"})
            list.Add(text);
        return list;
    }();
    return choices;
}

const char kUrlPrefix[] = "http://";

// The action choice that shows the record.
int ActionIndexOf(const SUnitRecord& action)
{
    using T = SDlgEditScriptSettingControlTypes;
    switch (action.kind) {
    case kActionMovePage:
        // The number is a step: -1 is the previous page, 0 the top of the page, and anything else
        // shows as the next page, so both 1 and 5 do.
        return action.number == -1 ? T::kPickPreviousPage : action.number == 0 ? T::kPickTopOfPage : T::kPickNextPage;
    case kActionOpenUrl:
        return T::kPickOpenUrl;
    case kActionStop:
        return T::kPickStop;
    case kActionReplay:
        return T::kPickPlay;
    // Go-to-page lands here, and so does a kind that has no choice of its own.
    default:
        return T::kPickGotoPage;
    }
}
}  // namespace

int KeyCodeAt(int row)
{
    // The sign is tested before the cast, so only rows from 0 up are compared as size_t. The -1
    // that wxWidgets uses for no selection therefore comes back as -1.
    if (row < 0 || static_cast<size_t>(row) >= kKeyNameCount)
        return -1;
    return kKeyNameTable[row].code;
}

// Linear search, the reverse of KeyCodeAt. If two rows had the same code, the lower one would be
// shown for both.
int FindKeyIndex(int code)
{
    for (size_t i = 0; i < kKeyNameCount; ++i)
        if (kKeyNameTable[i].code == code)
            return static_cast<int>(i);
    return -1;
}

wxString DescribeScriptUnit(const CScriptUnit& unit, const std::shared_ptr<CZoPageOwner>& owner)
{
    // Only a go-to-page action needs the owner, to turn its page id into a title; the other kinds
    // describe themselves.
    if (unit.action.kind != kActionGotoPage)
        return unit.GetText(nullptr);
    // The id is first turned into an index and then into a page. A null owner and an id that leads
    // to no page both end in the missing-page title, so the line can still be shown.
    const auto page = owner ? owner->GetPage(owner->FindPageById(unit.action.number)) : nullptr;
    const wxString title = page ? page->GetString(NPropId::kTitle) : UiStrings::kMissingPageTitle;
    return GetTriggerText(unit.trigger) + " " + zolib::FormatText(UiStrings::kActionMoveToFormat, title);
}

// ---- CDlgScriptUnit ---------------------------------------------------------------------

wxBEGIN_EVENT_TABLE(CDlgScriptUnit, CDialogCommon) EVT_RADIOBOX(CDlgScriptUnit::kIdTrigger, CDlgScriptUnit::OnRadio)
    EVT_RADIOBOX(CDlgScriptUnit::kIdAction, CDlgScriptUnit::OnRadio) wxEND_EVENT_TABLE()

        wxString CDlgScriptUnit::GetTitle() const
{
    return UiStrings::kTitleEditActionSetting;
}

// Creates the controls with their default values only. The stored unit is shown later, in
// FinishLayout, when both radio boxes and all rows exist.
void CDlgScriptUnit::BuildContent(wxSizer* sizer)
{
    BuildTriggerPart(sizer);
    BuildActionPart(sizer);
}

void CDlgScriptUnit::FinishLayout(wxSizer* sizer)
{
    CDialogCommon::FinishLayout(sizer);
    // After the fit, so that the first fit measured every row.
    if (m_unitToEdit) {
        // SetSelection on a radio box sends no event, so these calls leave the visible rows as
        // they are; OnDialogReady brings them into line.
        ShowAction(*m_unitToEdit);
        ShowTrigger(*m_unitToEdit);
    }
}

void CDlgScriptUnit::OnDialogReady()
{
    // The first hiding of rows that the initial choices do not need; from then on OnRadio does it.
    UpdateFields();
}

void CDlgScriptUnit::MakeUnitData(CScriptUnit& out) const
{
    out.action = GetActionRecord();
    out.trigger = GetTriggerRecord();
    // Drops a unit that the caller's entry may still hold, so the result rests on the two records
    // alone.
    out.unit.reset();
}

void CDlgScriptUnit::SetUnitToEdit(const CScriptUnit* unit)
{
    // Only the pointer is kept. The caller's unit must stay alive until FinishLayout has read it,
    // and setting it after that shows nothing.
    m_unitToEdit = unit;
}

wxString CDlgScriptUnit::GetPageTitle(int pageId) const
{
    const auto page = m_pageOwner ? m_pageOwner->GetPage(m_pageOwner->FindPageById(pageId)) : nullptr;
    return page ? page->GetString(NPropId::kTitle) : wxString();
}

void CDlgScriptUnit::SetPageOwner(const std::shared_ptr<CZoPageOwner>& owner)
{
    // Must come before BuildContent, because AddPageRow copies the page titles into the combo once
    // and does not refresh them.
    m_pageOwner = owner;
}

SUnitRecord CDlgScriptUnit::GetTriggerRecord() const
{
    return m_triggerRadio ? MakeTriggerRecord(m_triggerRadio->GetSelection()) : SUnitRecord();
}

// Fills just the fields that belong to the action's kind, then selects its row. Fields of the
// other actions keep their defaults, ready if the user switches to one of them.
void CDlgScriptUnit::ShowAction(const CScriptUnit& unit)
{
    if (!m_actionRadio)
        return;
    const SUnitRecord& action = unit.action;
    // The combo lists the pages in the owner's order, so the index found for the id serves
    // directly as the combo row.
    if (action.kind == NScriptUnitObj::kActionGotoPage)
        SetComboSelection(kIdPageName, m_pageOwner ? m_pageOwner->FindPageById(action.number) : -1);
    if (action.kind == NScriptUnitObj::kActionOpenUrl) {
        SetControlText(kIdTarget, action.target);
        SetControlText(kIdUrl, action.text);
    }
    m_actionRadio->SetSelection(ActionIndexOf(action));
}

int CDlgScriptUnit::PageIdAt(int index) const
{
    return m_pageOwner ? m_pageOwner->GetPageId(index) : 0;
}

// The reverse of ShowAction: the selected row decides which fields are read, so text left in a
// hidden field does not reach the record.
SUnitRecord CDlgScriptUnit::GetActionRecord() const
{
    if (!m_actionRadio)
        return SUnitRecord();
    switch (m_actionRadio->GetSelection()) {
    case kPickGotoPage:
        // The record names the page by id, not by row, hence the step through PageIdAt.
        return MakeGotoPageAction(PageIdAt(GetComboSelection(kIdPageName)));
    case kPickTopOfPage:
        // The steps 0, -1 and 1 here are the ones ActionIndexOf maps back to top, previous and
        // next.
        return MakeMovePageAction(0);
    case kPickPreviousPage:
        return MakeMovePageAction(-1);
    case kPickNextPage:
        return MakeMovePageAction(1);
    case kPickOpenUrl:
        return MakeOpenUrlAction(GetControlText(kIdUrl), GetControlText(kIdTarget));
    case kPickStop:
        return MakeStopAction();
    case kPickPlay:
        return MakeReplayAction();
    // Also taken when no row is selected, which wxWidgets reports as -1; the action is then the
    // next page.
    default:
        return MakeMovePageAction(1);
    }
}

wxRadioBox* CDlgScriptUnit::AddRadioBox(const wxString& label, int id, const wxArrayString& choices, wxSizer* sizer)
{
    // The dialog is the parent and so deletes the box. At three columns the seven actions take
    // three rows and the four page triggers two. The id is what links the box to OnRadio in the
    // event table.
    auto* box = new wxRadioBox(this, id, label, wxDefaultPosition, wxDefaultSize, choices, kRadioColumns,
                               wxRA_SPECIFY_COLS, wxDefaultValidator, "radioBox");
    sizer->Add(box, 0, wxEXPAND);
    sizer->Add(kMargin, kMargin);
    return box;
}

// Puts label and combo in one sizer and files it under the control id, so that ShowField hides the
// two together. A read-only combo accepts only the listed choices; the other kind also takes typed
// text.
wxComboBox* CDlgScriptUnit::AddComboRow(const wxString& label, int id, wxSizer* sizer, const wxArrayString& choices,
                                        bool readOnly)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    auto* combo = new wxComboBox(this, id, wxString(), wxDefaultPosition, wxDefaultSize, choices,
                                 readOnly ? wxCB_READONLY : wxCB_DROPDOWN);
    row->Add(combo, 1, wxALIGN_CENTER_VERTICAL);
    sizer->Add(row, 0, wxEXPAND);
    m_fieldRows[id] = row;
    return combo;
}

// The text-field counterpart of AddComboRow, with the row filed under the id in the same way.
wxTextCtrl* CDlgScriptUnit::AddTextRow(const wxString& label, int id, wxSizer* sizer)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    auto* text = new wxTextCtrl(this, id, wxString(), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "text");
    row->Add(text, 1, wxALIGN_CENTER_VERTICAL);
    sizer->Add(row, 0, wxEXPAND);
    m_fieldRows[id] = row;
    return text;
}

void CDlgScriptUnit::AddFrameNumberRow(wxSizer* sizer)
{
    AddTextRow(UiStrings::kLabelFrameNumber, kIdFrameNumber, sizer);
}

void CDlgScriptUnit::AddKeyPicker(wxSizer* sizer)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    // AddComboRow files its own row under kIdKey, so it has to run before the assignment below,
    // which replaces that row by the whole column. Row 0 is preselected so that the read-only
    // combo starts with a key.
    AddComboRow(UiStrings::kLabelSpecifyKey, kIdKey, column, KeyChoices(), true)->SetSelection(0);
    column->Add(new wxStaticText(this, wxID_ANY, UiStrings::kKeyNeedsClickNote), 0, wxTOP | wxBOTTOM, kNoteMargin);
    sizer->Add(column, 0, wxEXPAND);
    // The note shows and hides with the key.
    m_fieldRows[kIdKey] = column;
}

void CDlgScriptUnit::AddActionRadio(wxSizer* sizer)
{
    m_actionRadio = AddRadioBox(UiStrings::kLabelAction, kIdAction, ActionChoices(), sizer);
}

void CDlgScriptUnit::AddPageRow(wxSizer* sizer)
{
    wxArrayString titles;
    // The owner is tested in the loop condition, so without one the combo is simply empty. Titles
    // are added in page order and may repeat: the row, not the text, identifies the page.
    for (int i = 0; m_pageOwner && i < m_pageOwner->GetPageCount(); ++i)
        titles.Add(m_pageOwner->GetPage(i)->GetString(NPropId::kTitle));
    wxComboBox* combo = AddComboRow(UiStrings::kLabelPageName, kIdPageName, sizer, titles, true);
    // An empty combo has no row 0, and wxWidgets asserts on an index out of range.
    if (!titles.empty())
        combo->SetSelection(0);
}

void CDlgScriptUnit::AddTargetRow(wxSizer* sizer)
{
    AddComboRow(UiStrings::kLabelTarget, kIdTarget, sizer, TargetChoices(), false)->SetSelection(0);
}

void CDlgScriptUnit::AddUrlRow(wxSizer* sizer)
{
    // A starting text for a new unit; ShowAction replaces it when the edited unit opens a URL.
    AddTextRow(UiStrings::kLabelUrl, kIdUrl, sizer)->SetValue(kUrlPrefix);
}

void CDlgScriptUnit::BuildTriggerPart(wxSizer* sizer)
{
    AddTriggerRadio(sizer);
    AddFrameNumberRow(sizer);
    AddKeyPicker(sizer);
    sizer->Add(kMargin, kMargin);
}

void CDlgScriptUnit::BuildActionPart(wxSizer* sizer)
{
    AddActionRadio(sizer);
    AddTargetRow(sizer);
    sizer->Add(kMargin, kMargin);
    AddPageRow(sizer);
    AddUrlRow(sizer);
    sizer->Add(kMargin, kMargin);
}

void CDlgScriptUnit::ShowField(int id, bool show)
{
    // An id with no filed row is ignored, so a dialog may leave out rows it has no use for.
    // ShowItems also reaches nested sizers, which is how the key row and its note go together.
    const auto row = m_fieldRows.find(id);
    if (row != m_fieldRows.end())
        row->second->ShowItems(show);
}

// Row 4, open URL, shows target and URL and hides the page name; row 5, stop, hides all three.
void CDlgScriptUnit::ShowActionFields(int, int actionIndex)
{
    ShowField(kIdPageName, actionIndex == kPickGotoPage);
    ShowField(kIdTarget, actionIndex == kPickOpenUrl);
    ShowField(kIdUrl, actionIndex == kPickOpenUrl);
    Refresh();
}

void CDlgScriptUnit::UpdateFields()
{
    // Both selections are needed below, so nothing is done until both boxes exist.
    if (!m_actionRadio || !m_triggerRadio)
        return;
    const int trigger = m_triggerRadio->GetSelection();
    const int action = m_actionRadio->GetSelection();
    ShowTriggerFields(trigger, action);
    ShowActionFields(trigger, action);
    Layout();
    if (wxSizer* sizer = GetSizer()) {
        // The dialog shrinks and grows with the rows shown.
        SetMinSize(wxSize(0, 0));
        // The minimum left by the previous pass equals the dialog's size at that time and would
        // keep a shorter form from shrinking, so it is cleared before the fit and set again from
        // the new size.
        sizer->Fit(this);
        SetMinSize(GetSize());
    }
}

void CDlgScriptUnit::OnRadio(wxCommandEvent&)
{
    UpdateFields();
}

// ---- CDlgScriptUnitPage -------------------------------------------------------------------

void CDlgScriptUnitPage::ShowTrigger(const CScriptUnit& unit)
{
    if (!m_triggerRadio)
        return;
    const SUnitRecord& trigger = unit.trigger;
    // Stays in force for the end-of-page trigger and for a kind not tested below.
    int index = kPickPageEnd;
    if (trigger.kind == NScriptUnitObj::kTriggerKey) {
        SetComboSelection(kIdKey, FindKeyIndex(trigger.number));
        index = kPickKey;
    } else if (trigger.kind == NScriptUnitObj::kTriggerFrame) {
        // Frame 0 is shown as the top of the page and leaves the number field alone; frame 12
        // selects the frame choice and writes 12 into the field.
        index = trigger.number == 0 ? kPickPageTop : kPickFrame;
        if (index == kPickFrame)
            SetControlInt(kIdFrameNumber, trigger.number);
    }
    m_triggerRadio->SetSelection(index);
}

SUnitRecord CDlgScriptUnitPage::MakeTriggerRecord(int index) const
{
    switch (index) {
    case kPickPageTop:
        return MakeTopOfPageTrigger(wxString());
    case kPickFrame:
        return MakeFrameTrigger(GetControlInt(kIdFrameNumber), wxString());
    case kPickKey:
        // The record keeps the key's code, not its row; ShowTrigger finds the row again with
        // FindKeyIndex.
        return MakeKeyTrigger(KeyCodeAt(GetComboSelection(kIdKey)), wxString());
    // Covers the end of the page and a box without a selection.
    default:
        return MakeEndOfPageTrigger(wxString());
    }
}

void CDlgScriptUnitPage::AddTriggerRadio(wxSizer* sizer)
{
    m_triggerRadio = AddRadioBox(UiStrings::kLabelOperation, kIdTrigger, PageTriggerChoices(), sizer);
}

void CDlgScriptUnitPage::BuildTriggerPart(wxSizer* sizer)
{
    AddTriggerRadio(sizer);
    AddFrameNumberRow(sizer);
    AddKeyPicker(sizer);
}

// Trigger row 2 shows the frame number and row 3 the key; the first two rows hide both.
void CDlgScriptUnitPage::ShowTriggerFields(int triggerIndex, int)
{
    ShowField(kIdKey, triggerIndex == kPickKey);
    ShowField(kIdFrameNumber, triggerIndex == kPickFrame);
    Refresh();
}

// ---- CDlgScriptUnitItem -------------------------------------------------------------------

void CDlgScriptUnitItem::ShowTrigger(const CScriptUnit& unit)
{
    if (!m_triggerRadio)
        return;
    const int kind = unit.trigger.kind;
    // A kind other than out or over is shown as a click, which matches the default in
    // MakeTriggerRecord.
    m_triggerRadio->SetSelection(kind == NScriptUnitObj::kTriggerMouseOut    ? kPickOut
                                 : kind == NScriptUnitObj::kTriggerMouseOver ? kPickOver
                                                                             : kPickClick);
}

SUnitRecord CDlgScriptUnitItem::MakeTriggerRecord(int index) const
{
    switch (index) {
    case kPickOver:
        return MakeMouseOverTrigger(wxString());
    case kPickOut:
        return MakeMouseOutTrigger(wxString());
    default:
        return MakeMouseClickTrigger(wxString());
    }
}

void CDlgScriptUnitItem::AddTriggerRadio(wxSizer* sizer)
{
    m_triggerRadio = AddRadioBox(UiStrings::kLabelOperation, kIdTrigger, ItemTriggerChoices(), sizer);
}

// Adds no frame or key row, so there is nothing to show or hide when the trigger changes.
void CDlgScriptUnitItem::BuildTriggerPart(wxSizer* sizer)
{
    AddTriggerRadio(sizer);
}
