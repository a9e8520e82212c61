/*
 * Edits an ordered list of script units, each a trigger with an action, and turns the result into
 * a modifier that replaces the lists of the chosen targets. RunScriptListDialog sets the targets,
 * shows the dialog and asks it for the modifier after OK. While the dialog is open, the list box
 * holds the working copy and the buttons change only that. The targets change later, when the
 * modifier's Modify is called on them. Whether the targets began with equal lists, and whether the
 * user changed anything, decide if OK yields a modifier.
 */
#include "dialogs/ScriptListDialog.h"

#include "foundation/base/UiStrings.h"
#include "foundation/widgets/Controls.h"
#include "model/document/ZoPageOwner.h"
#include "model/document/ZoScriptObjects.h"
#include "model/props/PropSchema.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

#include <algorithm>
#include <set>

using namespace NScriptUnitObj;

namespace
{
constexpr int kMargin = 8;
constexpr int kButtonGap = 4;
const wxSize kListSize(400, 200);

// Several targets kept different lists; OK would give them all the list
// shown, so the user is asked first.
const wxString kReplaceDifferentListsQuestion =
    L"The selected objects have different actions. Replace the actions of every selected object with this list?";

// Gives null both for a null object and for one that holds no script units, so callers need a
// single test.
IZoScriptUnitOwner* UnitOwnerOf(CZoObj* object)
{
    return dynamic_cast<IZoScriptUnitOwner*>(object);
}

const IZoScriptUnitOwner* UnitOwnerOf(const CZoObj* object)
{
    return dynamic_cast<const IZoScriptUnitOwner*>(object);
}

bool SameRecord(const SUnitRecord& a, const SUnitRecord& b)
{
    return a.kind == b.kind && a.number == b.number && a.text == b.text && a.target == b.target;
}

// Units are equal by content, not by identity: all four fields of the trigger and all four of the
// action must match.
bool SameUnit(const CZoScriptUnit& a, const CZoScriptUnit& b)
{
    return SameRecord(ReadTriggerRecord(a), ReadTriggerRecord(b)) &&
           SameRecord(ReadActionRecord(a), ReadActionRecord(b));
}

// Creates a new unit on every call. One modifier may be applied to several targets, and each must
// get units of its own.
std::shared_ptr<CZoScriptUnit> MakeUnit(const CScriptUnit& entry)
{
    auto unit = CZoScriptUnit::Create();
    unit->SetInt(NPropId::kTriggerKind, entry.trigger.kind);
    unit->SetInt(NPropId::kTriggerNumber, entry.trigger.number);
    unit->SetString(NPropId::kTriggerText, entry.trigger.text);
    unit->SetString(NPropId::kTriggerTarget, entry.trigger.target);
    unit->SetInt(NPropId::kActionKind, entry.action.kind);
    unit->SetInt(NPropId::kActionNumber, entry.action.number);
    unit->SetString(NPropId::kActionText, entry.action.text);
    unit->SetString(NPropId::kActionTarget, entry.action.target);
    return unit;
}
}  // namespace

// Replaces the whole list: the old units go first, so the entry index is also the insert position
// and the order is kept. No entries leaves the owner empty, which still counts as success.
bool ApplyToOwner(IZoScriptUnitOwner& owner, const ScriptUnitEntries& entries)
{
    owner.RemoveAll();
    for (size_t i = 0; i < entries.size(); ++i)
        owner.InsertAt(static_cast<int>(i), MakeUnit(entries[i]));
    return true;
}

// Order matters: A, B and B, A are different lists. Two empty lists are equal.
bool CompareUnitLists(const CZoObj* a, const CZoObj* b)
{
    const IZoScriptUnitOwner* first = UnitOwnerOf(a);
    const IZoScriptUnitOwner* second = UnitOwnerOf(b);
    // Two objects that cannot hold units count as equal; one that can and one that cannot do not.
    if (!first || !second)
        return !first && !second;
    if (first->GetCount() != second->GetCount())
        return false;
    for (int i = 0; i < first->GetCount(); ++i) {
        const auto x = first->GetAt(i);
        const auto y = second->GetAt(i);
        // A missing unit makes the lists differ, even when both miss it at the same index.
        if (!x || !y || !SameUnit(*x, *y))
            return false;
    }
    return true;
}

// Gives false for a null page or one that holds no units. The entries stay in the modifier, so it
// can be applied again to another object.
bool CScriptUnitListModifier::Modify(CZoPage* page)
{
    IZoScriptUnitOwner* owner = UnitOwnerOf(page);
    return owner && ApplyToOwner(*owner, m_entries);
}

bool CScriptUnitListModifier::Modify(CZoObj* object)
{
    IZoScriptUnitOwner* owner = UnitOwnerOf(object);
    return owner && ApplyToOwner(*owner, m_entries);
}

// Finds the objects whose lists are to be edited. A selected object that holds no units itself is
// replaced by what ItemOfSelection gives for it, and dropped if that holds none either. If two
// selected parts lead to item X and a third object is Y, the result is X, Y: first-seen order,
// each once.
std::vector<std::shared_ptr<CZoObj>> ScriptTargetsOf(const std::vector<std::shared_ptr<CZoObj>>& selected)
{
    std::vector<std::shared_ptr<CZoObj>> targets;
    std::set<CZoObj*> seen;
    for (const auto& object : selected) {
        std::shared_ptr<CZoObj> target = object;
        if (!UnitOwnerOf(target.get()))
            target = NZoCommand::ItemOfSelection(object);
        // The insert comes last in the test, so only usable targets enter the set; its second
        // value is false for a repeat.
        if (target && UnitOwnerOf(target.get()) && seen.insert(target.get()).second)
            targets.push_back(target);
    }
    return targets;
}

// ---- CDlgEditScriptSetting --------------------------------------------------------------

wxBEGIN_EVENT_TABLE(CDlgEditScriptSetting, CDialogCommon)
    EVT_BUTTON(CDlgEditScriptSetting::kIdAdd, CDlgEditScriptSetting::OnAdd) EVT_BUTTON(CDlgEditScriptSetting::kIdDelete,
                                                                                       CDlgEditScriptSetting::OnDelete)
        EVT_BUTTON(CDlgEditScriptSetting::kIdEdit,
                   CDlgEditScriptSetting::OnEdit) EVT_BUTTON(CDlgEditScriptSetting::kIdUp, CDlgEditScriptSetting::OnUp)
            EVT_BUTTON(CDlgEditScriptSetting::kIdDown,
                       CDlgEditScriptSetting::OnDown) EVT_BUTTON(wxID_OK, CDlgEditScriptSetting::OnOk)
                EVT_UPDATE_UI(CDlgEditScriptSetting::kIdDelete, CDlgEditScriptSetting::OnUpdateNeedsSelection)
                    EVT_UPDATE_UI(CDlgEditScriptSetting::kIdEdit, CDlgEditScriptSetting::OnUpdateNeedsSelection)
                        EVT_UPDATE_UI(CDlgEditScriptSetting::kIdUp, CDlgEditScriptSetting::OnUpdateUp)
                            EVT_UPDATE_UI(CDlgEditScriptSetting::kIdDown,
                                          CDlgEditScriptSetting::OnUpdateDown) wxEND_EVENT_TABLE()

                                void CDlgEditScriptSetting::Setup(const std::shared_ptr<CZoPageOwner>& owner,
                                                                  const std::vector<std::shared_ptr<CZoObj>>& targets)
{
    // Must be called before the content is built, since FillList reads the targets and describes
    // the units with the page owner.
    m_pageOwner = owner;
    m_targets = targets;
}

wxString CDlgEditScriptSetting::GetTitle() const
{
    return UiStrings::kTitleActionSetting;
}

void CDlgEditScriptSetting::BuildContent(wxSizer* sizer)
{
    AddButtonRow(sizer);
    AddListBox(sizer);
    // Comes after AddListBox, because without a list box FillList returns at once.
    FillList();
}

void CDlgEditScriptSetting::OnDialogReady()
{
    if (wxWindow* add = FindWindow(kIdAdd))
        add->SetFocus();
}

void CDlgEditScriptSetting::AddListBox(wxSizer* sizer)
{
    m_listBox = new wxListBox(this, kIdUnitList, wxDefaultPosition, kListSize, 0, nullptr, wxLB_SINGLE | wxLB_NEEDED_SB,
                              wxDefaultValidator, "listBox");
    sizer->Add(m_listBox, 1, wxEXPAND);
    sizer->Add(kMargin, kMargin);
}

void CDlgEditScriptSetting::AddButtonRow(wxSizer* sizer)
{
    sizer->Add(kButtonGap, kButtonGap);
    sizer->Add(kButtonGap, kButtonGap);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // The ids tie the buttons to the event table. The ellipsis marks the two that open a further
    // dialog.
    const struct
    {
        int id;
        wxString label;
    } buttons[] = {{kIdAdd, UiStrings::kButtonAdd + UiStrings::kListEllipsis},
                   {kIdEdit, UiStrings::kButtonEdit + UiStrings::kListEllipsis},
                   {kIdDelete, UiStrings::kButtonDelete},
                   {kIdUp, UiStrings::kButtonUp},
                   {kIdDown, UiStrings::kButtonDown}};
    for (const auto& button : buttons)
        row->Add(new wxButton(this, button.id, button.label, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                              "button"));
    sizer->Add(row, 0, wxEXPAND);
    sizer->Add(kButtonGap, kButtonGap);
}

// True when every target has the same list as the first, which is enough to make them all equal to
// each other. No targets gives false, so callers may use front() after a true result.
bool CDlgEditScriptSetting::TargetsShareUnits() const
{
    if (m_targets.empty())
        return false;
    for (const auto& target : m_targets)
        if (!CompareUnitLists(m_targets.front().get(), target.get()))
            return false;
    return true;
}

void CDlgEditScriptSetting::FillList()
{
    // When the targets differ the box stays empty, as no single list would be true for all of
    // them.
    if (!m_listBox || !TargetsShareUnits())
        return;
    const IZoScriptUnitOwner* owner = UnitOwnerOf(m_targets.front().get());
    // The owner test is needed because targets without units also compare as equal.
    for (int i = 0; owner && i < owner->GetCount(); ++i)
        if (const auto unit = owner->GetAt(i))
            AppendEntry(CScriptUnit(unit));
}

void CDlgEditScriptSetting::AppendEntry(const CScriptUnit& entry)
{
    InsertEntry(static_cast<int>(m_listBox->GetCount()), entry);
}

void CDlgEditScriptSetting::InsertEntry(int row, const CScriptUnit& entry)
{
    // The list box owns its client objects.
    m_listBox->Insert(DescribeScriptUnit(entry, m_pageOwner), row, new CScriptUnit(entry));
}

// Copies the rows in display order. It stops at the first row without a unit, so rows below that
// one would be left out. RunScriptListDialog gets here after the modal run, so the list box must
// still exist then.
ScriptUnitEntries CDlgEditScriptSetting::GetEntries() const
{
    ScriptUnitEntries entries;
    for (unsigned i = 0; m_listBox && i < m_listBox->GetCount(); ++i) {
        const auto* entry = dynamic_cast<const CScriptUnit*>(m_listBox->GetClientObject(i));
        if (!entry)
            break;
        entries.push_back(*entry);
    }
    return entries;
}

std::unique_ptr<CScriptUnitListModifier> CDlgEditScriptSetting::MakeModifier() const
{
    if (m_targets.empty())
        return nullptr;
    // The user saw no list of theirs: replacing would delete actions never shown.
    if (!TargetsShareUnits() && !m_touched)
        return nullptr;
    // Take two targets with lists A and B. The box starts empty, and OK at once gives null. Adding
    // C gives a modifier that sets both to C. Adding C and deleting it again leaves m_touched
    // true, so the modifier empties both lists.
    return std::make_unique<CScriptUnitListModifier>(GetEntries());
}

// Runs the unit dialog made by the subclass, with null for a new unit. The owner and the unit are
// set before it is shown, and out is written only after OK.
bool CDlgEditScriptSetting::RunUnitDialog(const CScriptUnit* toEdit, CScriptUnit& out)
{
    const std::shared_ptr<CDlgScriptUnit> dialog = CreateUnitDialog();
    dialog->SetPageOwner(m_pageOwner);
    dialog->SetUnitToEdit(toEdit);
    if (RunCommonDialogModal(this, *dialog) != wxID_OK)
        return false;
    dialog->MakeUnitData(out);
    return true;
}

void CDlgEditScriptSetting::OnAdd(wxCommandEvent&)
{
    CScriptUnit entry(std::shared_ptr<CZoScriptUnit>{});
    if (!m_listBox || !RunUnitDialog(nullptr, entry))
        return;
    AppendEntry(entry);
    m_touched = true;
}

void CDlgEditScriptSetting::OnEdit(wxCommandEvent&)
{
    if (!HasSelection())
        return;
    const int row = m_listBox->GetSelection();
    const auto* current = dynamic_cast<const CScriptUnit*>(m_listBox->GetClientObject(row));
    if (!current)
        return;
    CScriptUnit entry(std::shared_ptr<CZoScriptUnit>{});
    if (!RunUnitDialog(current, entry))
        return;
    // The list box deletes the old client object here, so current must not be used from this line
    // on. The text is set separately and has to follow the new entry.
    m_listBox->SetClientObject(row, new CScriptUnit(entry));
    m_listBox->SetString(row, DescribeScriptUnit(entry, m_pageOwner));
    m_touched = true;
}

void CDlgEditScriptSetting::OnDelete(wxCommandEvent&)
{
    if (!m_listBox)
        return;
    wxArrayInt rows;
    m_listBox->GetSelections(rows);
    std::vector<int> sorted(rows.begin(), rows.end());
    std::sort(sorted.begin(), sorted.end());
    // Rows go from the bottom up, because each deletion shifts those below it. With rows 1 and 3,
    // deleting 1 first would turn 3 into 2.
    for (auto row = sorted.rbegin(); row != sorted.rend(); ++row)
        m_listBox->Delete(*row);
    m_touched = m_touched || !sorted.empty();
}

// Moves the selected row by step, and does nothing if that would leave the list.
void CDlgEditScriptSetting::MoveSelected(int step)
{
    if (!HasSelection())
        return;
    const int row = m_listBox->GetSelection();
    const int to = row + step;
    if (to < 0 || to >= static_cast<int>(m_listBox->GetCount()))
        return;
    const auto* entry = dynamic_cast<const CScriptUnit*>(m_listBox->GetClientObject(row));
    if (!entry)
        return;
    // The copy is needed because Delete destroys the row's client object, and entry with it.
    const CScriptUnit moved = *entry;
    m_listBox->Delete(row);
    // The target index also holds after the deletion. Moving B down in A, B, C gives row 1 and to
    // 2; deleting leaves A, C, and inserting at 2 gives A, C, B.
    InsertEntry(to, moved);
    // Selects the moved row again, so that repeated clicks carry the same unit further.
    m_listBox->SetSelection(to);
    m_touched = true;
}

void CDlgEditScriptSetting::OnUp(wxCommandEvent&)
{
    MoveSelected(-1);
}

void CDlgEditScriptSetting::OnDown(wxCommandEvent&)
{
    MoveSelected(1);
}

bool CDlgEditScriptSetting::HasSelection() const
{
    return m_listBox && m_listBox->GetSelection() != wxNOT_FOUND;
}

void CDlgEditScriptSetting::OnUpdateNeedsSelection(wxUpdateUIEvent& event)
{
    event.Enable(HasSelection());
}

void CDlgEditScriptSetting::OnUpdateUp(wxUpdateUIEvent& event)
{
    event.Enable(HasSelection() && m_listBox->GetSelection() > 0);
}

void CDlgEditScriptSetting::OnUpdateDown(wxUpdateUIEvent& event)
{
    // The last row cannot go down: with 3 rows and row 2 selected, 3 < 3 is false.
    event.Enable(HasSelection() && m_listBox->GetSelection() + 1 < static_cast<int>(m_listBox->GetCount()));
}

void CDlgEditScriptSetting::OnOk(wxCommandEvent& event)
{
    // Asks only when OK would overwrite differing lists. An untouched list needs no question,
    // since MakeModifier then gives null.
    if (m_targets.size() > 1 && !TargetsShareUnits() && m_touched &&
        zowx::ShowMessage(kReplaceDifferentListsQuestion, wxYES_NO | wxICON_QUESTION) != wxYES)
        return;  // the dialog stays open with the user's list
    // Passes the click on to the standard OK handling, which ends the dialog.
    event.Skip();
}

std::shared_ptr<CDlgScriptUnit> CDlgEditScriptSetting_Page::CreateUnitDialog() const
{
    return std::make_shared<CDlgScriptUnitPage>();
}

std::shared_ptr<CDlgScriptUnit> CDlgEditScriptSetting_Item::CreateUnitDialog() const
{
    return std::make_shared<CDlgScriptUnitItem>();
}

// Null means there is nothing to apply: the dialog was cancelled, had no targets, or was left
// untouched over differing lists. Setup does not clear m_touched, so use a new dialog object for
// each run.
std::unique_ptr<CScriptUnitListModifier> RunScriptListDialog(wxWindow* parent, CDlgEditScriptSetting& dialog,
                                                             const std::shared_ptr<CZoPageOwner>& owner,
                                                             const std::vector<std::shared_ptr<CZoObj>>& targets)
{
    dialog.Setup(owner, targets);
    if (RunCommonDialogModal(parent, dialog) != wxID_OK)
        return nullptr;
    return dialog.MakeModifier();
}
