// Application-wide settings kept in the configuration store, read on every
// use and never cached, so any code may call them without an application.
#pragma once

#include <wx/string.h>

class wxDocManager;
class wxWindow;

// The boolean preferences under "/Preferences", by their ids.
enum EPrefId
{
    kPrefPublishWithHtml = 4097,
    kPrefTimelineOnLarge = 4098,
    kPrefCheckUpdates = 4099,
    kPrefAskCheckUpdates = 4100,
};

class CPrefMan
{
public:
    struct SKey
    {
        wxString key;       // empty for an unknown id
        bool defaultValue;
    };

    static SKey GetPrefKey(int id);
    // The stored value, or the default when absent. An unknown id reads
    // false without touching the store.
    static bool GetPref(int id);
    // Does nothing for an unknown id.
    static void SetPref(int id, bool value);

    struct SIntKey
    {
        wxString key;
        long defaultValue;
    };
    static SIntKey GetLastUpdateCheckKey();
    static int GetLastUpdateCheck();
    static void SetLastUpdateCheck(int stamp);
};

// The configuration group of the preferences and of the recent files.
extern const char kPreferencesGroup[];
extern const char kRecentFilesGroup[];

// year x 366 + day of the year (1 for the first of January) of a date; the
// two-argument form is today's local date.
int GetDayStamp(int year, int dayOfYear);
int GetDayStamp();

// The start-up question, asked once: while "ask check updates" is set, asks
// whether updates may be looked for automatically, then clears that key and
// stores the answer.
void AskAboutUpdateChecksOnce();

// The preferences dialog over parent; the three choices are written only
// when it ends with OK.
void RunPreferencesDialog(wxWindow* parent);

// Loads (true) or saves (false) the manager's recent files under "/MRU".
void TransferFileHistory(wxDocManager& manager, bool load);
