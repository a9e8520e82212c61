/*
 * Reads and writes single settings in the wxConfig store and runs the two dialogs that change
 * them. GetPrefKey is the one place where an id gets its key and default, so GetPref and SetPref
 * agree on the key. Each access opens its own SScopedConfig on the group and uses relative keys
 * while that scope lives.
 */
#include "view/document/PrefMan.h"

#include "foundation/base/Environment.h"
#include "foundation/base/UiStrings.h"
#include "foundation/widgets/Controls.h"
#include "foundation/widgets/GenDialog.h"

#include <wx/config.h>
#include <wx/datetime.h>
#include <wx/docview.h>
#include <wx/msgdlg.h>

const char kPreferencesGroup[] = "/Preferences";
const char kRecentFilesGroup[] = "/MRU";

namespace {

constexpr int kDaysPerStampYear = 366;

} // namespace

CPrefMan::SKey CPrefMan::GetPrefKey(int id)
{
    switch (id) {
    case kPrefPublishWithHtml:
        return {"publish with html", true};
    case kPrefTimelineOnLarge:
        return {"timeline on large", false};
    case kPrefCheckUpdates:
        return {"check updates", false};
    case kPrefAskCheckUpdates:
        return {"ask check updates", true};
    // A new id needs a case above; without one GetPref answers false and SetPref drops the value.
    default:
        return {wxString(), false};
    }
}

bool CPrefMan::GetPref(int id)
{
    const SKey key = GetPrefKey(id);
    if (key.key.empty())
        return false;
    zowx::SScopedConfig scope(kPreferencesGroup);
    bool value = key.defaultValue;
    wxConfigBase::Get()->Read(key.key, &value, key.defaultValue);
    return value;
}

void CPrefMan::SetPref(int id, bool value)
{
    const SKey key = GetPrefKey(id);
    if (key.key.empty())
        return;
    zowx::SScopedConfig scope(kPreferencesGroup);
    wxConfigBase::Get()->Write(key.key, value);
}

CPrefMan::SIntKey CPrefMan::GetLastUpdateCheckKey()
{
    return {"when updates checked", 0};
}

int CPrefMan::GetLastUpdateCheck()
{
    const SIntKey key = GetLastUpdateCheckKey();
    zowx::SScopedConfig scope(kPreferencesGroup);
    // An absent key gives 0, which is lower than the stamp of any present-day date.
    long value = key.defaultValue;
    wxConfigBase::Get()->Read(key.key, &value, key.defaultValue);
    return static_cast<int>(value);
}

void CPrefMan::SetLastUpdateCheck(int stamp)
{
    zowx::SScopedConfig scope(kPreferencesGroup);
    wxConfigBase::Get()->Write(GetLastUpdateCheckKey().key, static_cast<long>(stamp));
}

// Stamps rise with the date but are not an exact count of days. 31 December 2023 gives 2023 x 366
// + 365 = 740783 and the next day 2024 x 366 + 1 = 740785, a step of 2 after a year of 365 days.
// With a factor below 366 the last day of a leap year would share its stamp with the following
// first of January.
int GetDayStamp(int year, int dayOfYear)
{
    return year * kDaysPerStampYear + dayOfYear;
}

int GetDayStamp()
{
    const wxDateTime today = wxDateTime::Today();
    return GetDayStamp(today.GetYear(), today.GetDayOfYear());
}

void AskAboutUpdateChecksOnce()
{
    if (!CPrefMan::GetPref(kPrefAskCheckUpdates))
        return;
    const int answer = zowx::ShowMessage(UiStrings::kMsgAskAutoUpdateCheck, wxYES_NO | wxICON_QUESTION);
    // The question is marked as asked whatever the answer was; anything but wxYES stores false
    // below.
    CPrefMan::SetPref(kPrefAskCheckUpdates, false);
    CPrefMan::SetPref(kPrefCheckUpdates, answer == wxYES);
}

void RunPreferencesDialog(wxWindow* parent)
{
    // The check boxes get the addresses of these locals, so the locals are declared before the
    // dialog and outlive it.
    bool html = CPrefMan::GetPref(kPrefPublishWithHtml);
    bool timeline = CPrefMan::GetPref(kPrefTimelineOnLarge);
    bool updates = CPrefMan::GetPref(kPrefCheckUpdates);
    zowx::CGenDialog dialog;
    dialog.SetTitle(UiStrings::kTitlePreferences);
    dialog.Add(zowx::GenDialogDetail::NewCheckBox(UiStrings::kPrefOutputHtmlDefault, &html))
        .Add(zowx::GenDialogDetail::NewCheckBox(UiStrings::kPrefTimelineInEnlargedView, &timeline))
        .Add(zowx::GenDialogDetail::NewCheckBox(UiStrings::kPrefCheckForUpdates, &updates));
    if (dialog.ShowModal(parent) != wxID_OK)
        return;
    CPrefMan::SetPref(kPrefPublishWithHtml, html);
    CPrefMan::SetPref(kPrefTimelineOnLarge, timeline);
    CPrefMan::SetPref(kPrefCheckUpdates, updates);
}

void TransferFileHistory(wxDocManager& manager, bool load)
{
    // The manager works at the store's current path, so the scope has to last through the load or
    // save.
    zowx::SScopedConfig scope(kRecentFilesGroup);
    if (load)
        manager.FileHistoryLoad(*wxConfigBase::Get());
    else
        manager.FileHistorySave(*wxConfigBase::Get());
}
