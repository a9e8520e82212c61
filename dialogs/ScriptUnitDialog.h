#pragma once
// The dialog that edits one script unit of a page or an item: its trigger
// ("Operation") and its action, with the fields each choice needs. It
// never changes the document; it hands back the two records as one entry.
#include "dialogs/DialogCommon.h"
#include "model/units/ZoScriptUnitRecords.h"

#include <map>
#include <memory>

class CZoPageOwner;
class wxComboBox;
class wxRadioBox;
class wxTextCtrl;
class wxCommandEvent;

// The control ids of the script dialogs, shared with the unit list.
struct SDlgEditScriptSettingControlTypes
{
    enum
    {
        kIdAdd = 28928,
        kIdEdit = 28929,
        kIdDelete = 28930,
        kIdUp = 28931,
        kIdDown = 28932,
        kIdUnitList = 28933,
        kIdTrigger = 28934,
        kIdAction = 28935,
        kIdFrameNumber = 28936,
        kIdKey = 28937,
        kIdPageName = 28938,
        kIdTarget = 28939,
        kIdUrl = 28940,
    };
    // The action choices in the order of the "Action" box.
    enum
    {
        kPickGotoPage,
        kPickTopOfPage,
        kPickPreviousPage,
        kPickNextPage,
        kPickOpenUrl,
        kPickStop,
        kPickPlay,
    };
};

class CDlgScriptUnit : public CDialogCommon, public SDlgEditScriptSettingControlTypes
{
public:
    wxString GetTitle() const override;
    void BuildContent(wxSizer* sizer) override;
    void FinishLayout(wxSizer* sizer) override;
    void OnDialogReady() override;

    // The entry the controls stand for.
    virtual void MakeUnitData(NScriptUnitObj::CScriptUnit& out) const;
    // The unit shown when the dialog is built; null shows the defaults.
    virtual void SetUnitToEdit(const NScriptUnitObj::CScriptUnit* unit);
    // Empty when the owner has no page with the id.
    virtual wxString GetPageTitle(int pageId) const;
    virtual void SetPageOwner(const std::shared_ptr<CZoPageOwner>& owner);
    virtual void ShowTrigger(const NScriptUnitObj::CScriptUnit& unit) = 0;
    // An empty record while there is no trigger box.
    virtual NScriptUnitObj::SUnitRecord GetTriggerRecord() const;
    virtual NScriptUnitObj::SUnitRecord MakeTriggerRecord(int index) const = 0;
    virtual void ShowAction(const NScriptUnitObj::CScriptUnit& unit);
    virtual NScriptUnitObj::SUnitRecord GetActionRecord() const;

protected:
    wxRadioBox* AddRadioBox(const wxString& label, int id, const wxArrayString& choices, wxSizer* sizer);
    wxComboBox* AddComboRow(const wxString& label, int id, wxSizer* sizer, const wxArrayString& choices, bool readOnly);
    wxTextCtrl* AddTextRow(const wxString& label, int id, wxSizer* sizer);
    virtual void AddTriggerRadio(wxSizer* sizer) = 0;
    virtual void AddFrameNumberRow(wxSizer* sizer);
    virtual void AddKeyPicker(wxSizer* sizer);
    virtual void AddActionRadio(wxSizer* sizer);
    virtual void AddPageRow(wxSizer* sizer);
    virtual void AddTargetRow(wxSizer* sizer);
    virtual void AddUrlRow(wxSizer* sizer);
    virtual void BuildTriggerPart(wxSizer* sizer);
    virtual void BuildActionPart(wxSizer* sizer);
    virtual void ShowActionFields(int triggerIndex, int actionIndex);
    virtual void ShowTriggerFields(int triggerIndex, int actionIndex) = 0;
    // Shows or hides every item of the field's row.
    void ShowField(int id, bool show);
    // Page id of the owner's page at the index; 0 outside the list.
    int PageIdAt(int index) const;

    std::shared_ptr<CZoPageOwner> m_pageOwner;
    const NScriptUnitObj::CScriptUnit* m_unitToEdit = nullptr;
    wxRadioBox* m_actionRadio = nullptr;
    wxRadioBox* m_triggerRadio = nullptr;
    std::map<int, wxSizer*> m_fieldRows;

private:
    void UpdateFields();
    void OnRadio(wxCommandEvent& event);

    wxDECLARE_EVENT_TABLE();
};

// The triggers of a page: end or top of the page, a frame, a key.
class CDlgScriptUnitPage : public CDlgScriptUnit
{
public:
    enum
    {
        kPickPageEnd,
        kPickPageTop,
        kPickFrame,
        kPickKey,
    };
    void ShowTrigger(const NScriptUnitObj::CScriptUnit& unit) override;
    NScriptUnitObj::SUnitRecord MakeTriggerRecord(int index) const override;

protected:
    void AddTriggerRadio(wxSizer* sizer) override;
    void BuildTriggerPart(wxSizer* sizer) override;
    void ShowTriggerFields(int triggerIndex, int actionIndex) override;
};

// The mouse triggers of an item; they have no fields.
class CDlgScriptUnitItem : public CDlgScriptUnit
{
public:
    enum
    {
        kPickClick,
        kPickOver,
        kPickOut,
    };
    void ShowTrigger(const NScriptUnitObj::CScriptUnit& unit) override;
    NScriptUnitObj::SUnitRecord MakeTriggerRecord(int index) const override;

protected:
    void AddTriggerRadio(wxSizer* sizer) override;
    void BuildTriggerPart(wxSizer* sizer) override;
    void ShowTriggerFields(int, int) override {}
};

// The key-press code of the key-name table's row; -1 outside 0..52.
int KeyCodeAt(int row);
// The first row with the code; -1 when there is none.
int FindKeyIndex(int code);

// The one-line description of the entry, naming go-to-page targets by the
// titles of the owner's pages.
wxString DescribeScriptUnit(const NScriptUnitObj::CScriptUnit& unit, const std::shared_ptr<CZoPageOwner>& owner);
