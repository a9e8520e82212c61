#pragma once
// The list of the script units of the pages or items being edited: add,
// edit, delete and reorder, each unit through the unit dialog. On OK the
// list becomes a modifier that the view's command applies to a copy of
// every target; the dialog itself changes nothing in the document.
#include "commands/ReplaceCommands.h"
#include "dialogs/ScriptUnitDialog.h"

#include <memory>
#include <vector>

class CZoObj;
class IZoScriptUnitOwner;
class wxListBox;
class wxUpdateUIEvent;

typedef std::vector<NScriptUnitObj::CScriptUnit> ScriptUnitEntries;

// Gives every page or item it modifies the unit list, in order.
class CScriptUnitListModifier : public NZoCommand::IPageModifier, public NZoCommand::IItemModifier
{
public:
    explicit CScriptUnitListModifier(const ScriptUnitEntries& entries) : m_entries(entries) {}

    bool Modify(CZoPage* page) override;
    // False for an object that keeps no unit list.
    bool Modify(CZoObj* object) override;

    const ScriptUnitEntries& GetEntries() const { return m_entries; }

private:
    ScriptUnitEntries m_entries;
};

// Replaces the owner's units by new units made from the entries; true.
bool ApplyToOwner(IZoScriptUnitOwner& owner, const ScriptUnitEntries& entries);
// True when neither keeps a list, or both keep lists equal on the eight
// script properties.
bool CompareUnitLists(const CZoObj* a, const CZoObj* b);

class CDlgEditScriptSetting : public CDialogCommon, public SDlgEditScriptSettingControlTypes
{
public:
    // The owner's pages are those a go-to-page action names; the targets
    // are the pages or items whose lists are edited.
    void Setup(const std::shared_ptr<CZoPageOwner>& owner, const std::vector<std::shared_ptr<CZoObj>>& targets);

    wxString GetTitle() const override;
    void BuildContent(wxSizer* sizer) override;
    // The dialog opens with the focus on its first button, Add..., which
    // Return then presses; from the list Return presses OK.
    void OnDialogReady() override;

    // The entries shown, in order.
    ScriptUnitEntries GetEntries() const;
    // Whether the user changed the list since it was filled.
    bool IsListTouched() const { return m_touched; }
    // False without targets; with several, true only when all lists are equal.
    bool TargetsShareUnits() const;
    // The change that OK stands for; null when there is nothing to change.
    std::unique_ptr<CScriptUnitListModifier> MakeModifier() const;

    virtual std::shared_ptr<CDlgScriptUnit> CreateUnitDialog() const = 0;

    void OnAdd(wxCommandEvent& event);
    void OnEdit(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnUp(wxCommandEvent& event);
    void OnDown(wxCommandEvent& event);
    void OnUpdateNeedsSelection(wxUpdateUIEvent& event);
    void OnUpdateUp(wxUpdateUIEvent& event);
    void OnUpdateDown(wxUpdateUIEvent& event);
    bool HasSelection() const;

protected:
    virtual void AddListBox(wxSizer* sizer);
    virtual void AddButtonRow(wxSizer* sizer);
    virtual void FillList();
    void AppendEntry(const NScriptUnitObj::CScriptUnit& entry);
    void InsertEntry(int row, const NScriptUnitObj::CScriptUnit& entry);
    // Runs the unit dialog over this one; the new entry, or nothing.
    bool RunUnitDialog(const NScriptUnitObj::CScriptUnit* toEdit, NScriptUnitObj::CScriptUnit& out);
    void MoveSelected(int step);

    std::shared_ptr<CZoPageOwner> m_pageOwner;
    std::vector<std::shared_ptr<CZoObj>> m_targets;
    wxListBox* m_listBox = nullptr;
    bool m_touched = false;

private:
    // Replacing the different lists of several targets is asked first.
    void OnOk(wxCommandEvent& event);

    wxDECLARE_EVENT_TABLE();
};

class CDlgEditScriptSetting_Page : public CDlgEditScriptSetting
{
public:
    std::shared_ptr<CDlgScriptUnit> CreateUnitDialog() const override;
};

class CDlgEditScriptSetting_Item : public CDlgEditScriptSetting
{
public:
    std::shared_ptr<CDlgScriptUnit> CreateUnitDialog() const override;
};

// The objects whose lists an item edit changes: each selected object that
// keeps a unit list, or the item owning a selected unit, once each.
std::vector<std::shared_ptr<CZoObj>> ScriptTargetsOf(const std::vector<std::shared_ptr<CZoObj>>& selected);

// Runs the list dialog over the targets; the modifier to apply, or null
// when cancelled or when OK changes nothing.
std::unique_ptr<CScriptUnitListModifier> RunScriptListDialog(wxWindow* parent, CDlgEditScriptSetting& dialog,
                                                             const std::shared_ptr<CZoPageOwner>& owner,
                                                             const std::vector<std::shared_ptr<CZoObj>>& targets);
