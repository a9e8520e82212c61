/*
 * Locates and opens the settings file, hands out private temporary files and folders, and supplies
 * always-failing streams and a stderr report for failed checks. EnsureConfig leads into the
 * settings: when no config object is set, CreateConfig prepares the folder, moves a broken file
 * aside and builds the object, which then becomes the shared one. SScopedConfig switches that
 * object's current path and restores it. Temporary items live in one folder per run, made on first
 * demand and removed at exit if empty.
 */
#include "foundation/base/Environment.h"
#include "foundation/base/AtomicFileConfig.h"
#include "foundation/base/BoundedRead.h"
#include "foundation/base/Format.h"
#include "foundation/base/UiStrings.h"

#include <wx/app.h>
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <fcntl.h>
#include <unistd.h>

namespace zowx {

const char kConfigVendorName[] = "HARVELLON";

namespace {

// An unset, empty or relative variable falls back to .config in the home folder; an empty path
// does not count as absolute.
wxString ConfigHome()
{
    wxString xdg;
    if (wxGetEnv("XDG_CONFIG_HOME", &xdg) && wxFileName(xdg).IsAbsolute())
        return xdg;
    // A relative XDG_CONFIG_HOME is to be ignored.
    return wxFileName(wxGetHomeDir(), wxString()).GetPath() + "/.config";
}

// Counts the errors logged while it is the active target.
class CErrorCounter : public wxLog
{
public:
    // While this object lives, it takes the messages in place of the previous target, so the
    // parser's complaints are not shown. Nested counters must end in reverse order, as each puts
    // back the target it found.
    CErrorCounter() : m_previous(wxLog::SetActiveTarget(this)) {}
    ~CErrorCounter() override { wxLog::SetActiveTarget(m_previous); }
    CErrorCounter(const CErrorCounter&) = delete;
    CErrorCounter& operator=(const CErrorCounter&) = delete;
    int errors = 0;

protected:
    void DoLogRecord(wxLogLevel level, const wxString&, const wxLogRecordInfo&) override
    {
        // Lower levels are more severe: fatal errors and errors count, warnings do not.
        if (level <= wxLOG_Error)
            ++errors;
    }

private:
    wxLog* m_previous;
};

// The largest settings file read; a larger one is taken as broken.
constexpr std::uint64_t kMaxConfigBytes = std::uint64_t{16} << 20;
// The most broken settings files kept beside each other.
constexpr int kMaxBrokenConfigBackups = 1000;

wxString& PendingConfigNotice()
{
    static wxString notice;
    return notice;
}

// True when the file is missing or parses without a complaint of the
// toolkit's reader.
bool IsConfigFileSound(const wxString& file)
{
    if (!wxFileName::Exists(file))
        return true;
    const SBoundedRead read = ReadFileBounded(file, kMaxConfigBytes);
    if (!read.ok)
        return false;
    // Started after the read, so only messages from parsing are counted and hidden. The parse
    // works on bytes in memory and has no file to write back to.
    CErrorCounter counter;
    wxMemoryInputStream in(read.bytes.data(), read.bytes.size());
    wxFileConfig parsed(in);
    return counter.errors == 0;
}

// A broken settings file is moved aside (kept, for the user to look at) so
// that the program starts from its defaults and writes a clean file; the
// user is told once.
void SetBrokenConfigAside(const wxString& file)
{
    if (IsConfigFileSound(file))
        return;
    // An earlier broken file kept there stays: this one takes the next
    // number (".broken", ".broken.2", ".broken.3", ...), never its place.
    const wxString first = file + UiStrings::kBrokenConfigSuffix;
    for (int number = 1; number <= kMaxBrokenConfigBackups; ++number) {
        const wxString backup = number == 1 ? first : wxString::Format("%s.%d", first, number);
        // RENAME_NOREPLACE makes the test for a free name and the move one step; a taken name
        // gives EEXIST and the loop tries the next number.
        int moved = ::renameat2(AT_FDCWD, file.fn_str(), AT_FDCWD, backup.fn_str(), RENAME_NOREPLACE);
        if (moved != 0 && errno == EINVAL && !wxFileName::Exists(backup))
            moved = ::rename(file.fn_str(), backup.fn_str());  // a file system without the flag
        if (moved == 0) {
            PendingConfigNotice() = zolib::FormatText(UiStrings::kMsgBrokenConfigKeptFormat, backup);
            return;
        }
        // Another number only helps against a taken name. Other errors, such as a read-only
        // folder, end the search and the file stays where it is.
        if (errno != EEXIST && errno != EINVAL) {
            wxLogSysError("Cannot keep the broken settings file '%s' as '%s'", file, backup);
            return;
        }
    }
    wxLogError("Cannot keep the broken settings file '%s': %d earlier ones are kept beside it", file,
               kMaxBrokenConfigBackups);
}

} // namespace

wxString TakeConfigRepairNotice()
{
    wxString notice;
    // The swap empties the stored text, so a second call returns an empty string.
    notice.swap(PendingConfigNotice());
    return notice;
}

// Also names the settings file, so the application name has to be set before the first
// EnsureConfig.
wxString GetApplicationName()
{
    wxString name;
    if (wxTheApp)
        name = wxTheApp->GetAppName();
    return name.empty() ? UiStrings::kAppTitle : name;
}

// Builds the name only, such as /home/u/.config/HARVELLON/App.conf for an application called App.
wxString GetConfigFilePath()
{
    wxFileName path(ConfigHome(), GetApplicationName() + ".conf");
    path.AppendDir(kConfigVendorName);
    return path.GetFullPath();
}

wxConfigBase* CreateConfig()
{
    const wxString file = GetConfigFilePath();
    const wxString folder = wxFileName(file).GetPath();
    if (!wxFileName::DirExists(folder) &&
        !wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL))
        wxLogSysError("Cannot create the settings folder '%s'", folder);
    // Must come before the config object is built, which would otherwise be given the broken file.
    SetBrokenConfigAside(file);
    // Settings may hold private values: only the user reads them.
    return new CAtomicFileConfig(GetApplicationName(), kConfigVendorName, file, 0600);
}

wxConfigBase* EnsureConfig()
{
    // The false keeps wxWidgets from creating a default config object of its own when none is set.
    wxConfigBase* config = wxConfigBase::Get(false);
    if (!config) {
        config = CreateConfig();
        wxConfigBase::Set(config);
    }
    return config;
}

// Scopes may nest if they end in reverse order, since each restores the path it found.
SScopedConfig::SScopedConfig(const wxString& path)
{
    wxConfigBase* config = EnsureConfig();
    m_previousPath = config->GetPath();
    config->SetPath(path);
}

SScopedConfig::~SScopedConfig()
{
    EnsureConfig()->SetPath(m_previousPath);
}

namespace {

class CRunTempFolder
{
public:
    const wxString& Get()
    {
        if (m_path.empty()) {
            const wxString pattern =
                wxFileName(wxFileName::GetTempDir(), UiStrings::kTempFilePrefix + "XXXXXX").GetFullPath();
            // mkdtemp writes the final name over the XXXXXX, so it needs a writable buffer. On
            // failure m_path stays empty and the next call tries again.
            wxCharBuffer buf = pattern.fn_str();
            if (mkdtemp(buf.data())) {
                m_fsPath = buf.data();
                m_path = wxString(buf.data(), wxConvFile);
            } else {
                wxLogSysError("Cannot create a private temporary folder in '%s'",
                              wxFileName::GetTempDir());
            }
        }
        return m_path;
    }

    ~CRunTempFolder()
    {
        // Only when empty: everything in it belongs to scope objects that
        // remove their own files.
        if (!m_fsPath.empty())
            rmdir(m_fsPath.c_str());
    }

private:
    std::string m_fsPath;
    wxString m_path;
};

CRunTempFolder& RunTempFolder()
{
    static CRunTempFolder folder;
    return folder;
}

} // namespace

wxString GetRunTempFolder()
{
    return RunTempFolder().Get();
}

zoTempFileCreator::~zoTempFileCreator()
{
    Remove();
}

// Does nothing when no files are held. An extended file created with removeExtended false is
// forgotten but left on disk; the run folder then stays too, as rmdir refuses a folder with
// content.
void zoTempFileCreator::Remove()
{
    if (!m_reservedName.empty())
        unlink(m_reservedName.fn_str());
    if (m_removeExtended && !m_extendedName.empty())
        unlink(m_extendedName.fn_str());
    m_reservedName.clear();
    m_extendedName.clear();
    m_removeExtended = false;
}

// Makes two empty files: a reserved one with a unique name, and one with the extension added,
// whose name is returned. The reserved file stays so that its name remains taken. An empty result
// means failure.
wxString zoTempFileCreator::Create(const wxString& extension, bool removeExtended)
{
    Remove();
    const wxString folder = GetRunTempFolder();
    if (folder.empty())
        return wxString();

    wxCharBuffer buf = wxFileName(folder, UiStrings::kTempFilePrefix + "XXXXXX").GetFullPath().fn_str();
    const int fd = mkostemp(buf.data(), O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        wxLogSysError("Cannot create a temporary file in '%s'", folder);
        return wxString();
    }
    close(fd);
    m_reservedName = wxString(buf.data(), wxConvFile);

    const wxString extended = m_reservedName + UiStrings::kExtensionSeparator + extension;
    const int efd =
        open(extended.fn_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (efd < 0) {
        // Logged before Remove, whose unlink could change errno.
        wxLogSysError("Cannot create the temporary file '%s'", extended);
        Remove();
        return wxString();
    }
    close(efd);
    m_extendedName = extended;
    m_removeExtended = removeExtended;
    return m_extendedName;
}

// rmdir removes only an empty folder, so whoever fills it has to clear it before this object ends
// or Create runs again.
zoTempDirCreator::~zoTempDirCreator()
{
    if (m_created)
        rmdir(m_path.fn_str());
}

wxString zoTempDirCreator::Create()
{
    if (m_created) {
        rmdir(m_path.fn_str());
        m_created = false;
        m_path.clear();
    }
    const wxString folder = GetRunTempFolder();
    if (folder.empty())
        return wxString();
    wxCharBuffer buf = wxFileName(folder, UiStrings::kTempFilePrefix + "XXXXXX").GetFullPath().fn_str();
    if (!mkdtemp(buf.data())) {
        wxLogSysError("Cannot create a temporary folder in '%s'", folder);
        return wxString();
    }
    m_path = wxString(buf.data(), wxConvFile);
    m_created = true;
    return m_path;
}

wxString GetProgramFileName()
{
    return wxStandardPaths::Get().GetExecutablePath();
}

namespace {

// The error is set again on each write, so a Reset() by one user of the shared object does not
// hide the failure from the next.
class CFailedOutputStream : public wxOutputStream
{
public:
    CFailedOutputStream() { m_lasterror = wxSTREAM_WRITE_ERROR; }
    bool IsOk() const override { return false; }

protected:
    size_t OnSysWrite(const void*, size_t) override
    {
        m_lasterror = wxSTREAM_WRITE_ERROR;
        return 0;
    }
};

class CFailedInputStream : public wxInputStream
{
public:
    CFailedInputStream() { m_lasterror = wxSTREAM_READ_ERROR; }
    bool IsOk() const override { return false; }

protected:
    size_t OnSysRead(void*, size_t) override
    {
        m_lasterror = wxSTREAM_READ_ERROR;
        return 0;
    }
};

} // namespace

// One shared object for code that must return a stream reference but has no working stream; it
// must not be deleted.
wxOutputStream& GetFailedOutputStream()
{
    static CFailedOutputStream stream;
    return stream;
}

wxInputStream& GetFailedInputStream()
{
    static CFailedInputStream stream;
    return stream;
}

// Writes straight to stderr, not through wxLog, so an active CErrorCounter cannot swallow the
// report. The temporary UTF-8 strings live until fprintf returns, which keeps their c_str()
// pointers valid.
void LogAssertFailure(const wxString& file, int line, const wxString& function, const wxString& condition,
                      const wxString& message)
{
    std::fprintf(stderr, "%s: internal check failed: %s (%s) in %s at %s:%d\n",
                 GetApplicationName().utf8_string().c_str(), condition.utf8_string().c_str(),
                 message.utf8_string().c_str(), function.utf8_string().c_str(), file.utf8_string().c_str(), line);
}

} // namespace zowx
