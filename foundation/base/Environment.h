// The program's environment: the configuration store, private temporary
// files and folders, the program's own path and always-failing streams for
// the document framework.
#pragma once

#include <wx/stream.h>
#include <wx/string.h>

class wxConfigBase;

namespace zowx {

// The vendor part of the configuration location.
extern const char kConfigVendorName[];

// The name the application object carries (the product title while there is
// none): the caption of message boxes and the name of the configuration.
wxString GetApplicationName();

// $XDG_CONFIG_HOME (when set and absolute, else $HOME/.config), then
// HARVELLON/<application name>.conf.
wxString GetConfigFilePath();

// A new file configuration at GetConfigFilePath(): its folders are made
// private (0700) and the file is written with mode 0600. A file that does
// not parse is renamed with UiStrings::kBrokenConfigSuffix beside itself
// first, and the configuration starts from the defaults.
wxConfigBase* CreateConfig();

// What to tell the user, once, when a broken settings file was set aside
// (empty otherwise, and after the first call).
wxString TakeConfigRepairNotice();

// The framework's global configuration; made with CreateConfig() when there
// is none.
wxConfigBase* EnsureConfig();

// Sets the global configuration's path for the scope; scopes nest.
struct SScopedConfig
{
    explicit SScopedConfig(const wxString& path);
    virtual ~SScopedConfig();

    SScopedConfig(const SScopedConfig&) = delete;
    SScopedConfig& operator=(const SScopedConfig&) = delete;

private:
    wxString m_previousPath;
};

// The private folder of this run (mode 0700, made with mkdtemp in the
// system temporary folder on first use, removed at exit when empty). Empty
// when it cannot be made; the reason is logged.
wxString GetRunTempFolder();

// A uniquely named temporary file in the run folder, removed with the
// object.
class zoTempFileCreator
{
public:
    zoTempFileCreator() = default;
    virtual ~zoTempFileCreator();

    zoTempFileCreator(const zoTempFileCreator&) = delete;
    zoTempFileCreator& operator=(const zoTempFileCreator&) = delete;

    // Reserves a unique name and returns it followed by "." and the
    // extension. Both the reserved file and the returned one are created
    // empty, exclusively and with mode 0600, so the caller writes into a file
    // that nobody else can have planted. The reserved file is removed with
    // the object, the returned one too when removeExtended is set. Returns
    // an empty string when a file cannot be created (the reason is logged).
    wxString Create(const wxString& extension, bool removeExtended);

private:
    void Remove();

    wxString m_reservedName;
    wxString m_extendedName;
    bool m_removeExtended = false;
};

// A new empty private folder (0700) in the run folder, removed with the
// object; whoever writes into it removes what was written first.
class zoTempDirCreator
{
public:
    zoTempDirCreator() = default;
    virtual ~zoTempDirCreator();

    zoTempDirCreator(const zoTempDirCreator&) = delete;
    zoTempDirCreator& operator=(const zoTempDirCreator&) = delete;

    // The folder's path, or an empty string when it cannot be made (the
    // reason is logged).
    wxString Create();

private:
    wxString m_path;
    bool m_created = false;
};

// The full path of the running program; its folder holds the data files
// that ship with it.
wxString GetProgramFileName();

// Streams that are always in an error state: the document's save and load
// handlers return them when archiving fails, so the framework reports it.
wxOutputStream& GetFailedOutputStream();
wxInputStream& GetFailedInputStream();

// The program's answer to a failed internal check of the toolkit: one line
// on stderr, and the program goes on. The toolkit's own answer is a dialog
// whose Stop button ends the process and loses unsaved work.
void LogAssertFailure(const wxString& file, int line, const wxString& function, const wxString& condition,
                      const wxString& message);

} // namespace zowx
