/*
 * Decides from a path's own metadata whether a plug-in folder or file may be used, and finds the
 * paths to be judged. The folder and file checks differ in the kind of entry they accept and share
 * the owner and mode test. On refusal they set a reason worded to follow "the folder is" or "the
 * file is".
 */
#include "engine/effects/EffectFolderCheck.h"

#include <wx/filename.h>
#include <wx/tokenzr.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>

namespace NEffectHost {

namespace {

const char kPluginSuffix[] = ".zoefc";

// Owner and write bits shared by the folder and file checks.
bool HasTrustedOwnerAndMode(const struct stat& info, const std::set<uid_t>& owners, wxString& reason)
{
    if (owners.count(info.st_uid) == 0) {
        reason = wxString::Format("owned by user %u, not by root or the current user",
                                  static_cast<unsigned>(info.st_uid));
        return false;
    }
    // One of the two bits is enough to refuse: mode 0755 passes, 0775 does not.
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        reason = "writable by group or others";
        return false;
    }
    return true;
}

bool HasPluginSuffix(const char* name)
{
    const size_t length = std::char_traits<char>::length(name);
    // sizeof counts the terminating zero, so this is 7 - 1 = 6.
    const size_t suffix = sizeof(kPluginSuffix) - 1;
    // The strict comparison leaves out a file named just ".zoefc" and keeps the offset inside the
    // name.
    return length > suffix && std::char_traits<char>::compare(name + length - suffix, kPluginSuffix, suffix) == 0;
}

} // namespace

std::set<uid_t> DefaultTrustedOwners()
{
    return {0, geteuid()};
}

bool IsTrustedFolder(const wxString& folder, const std::set<uid_t>& owners, wxString& reason)
{
    struct stat info;
    // lstat does not follow a final link, so a link to a folder is refused as "not a folder";
    // resolve the path first.
    if (lstat(folder.fn_str(), &info) != 0) {
        reason = "cannot be read";
        return false;
    }
    if (!S_ISDIR(info.st_mode)) {
        reason = "not a folder";
        return false;
    }
    return HasTrustedOwnerAndMode(info, owners, reason);
}

bool IsTrustedFile(const wxString& path, const std::set<uid_t>& owners, wxString& reason)
{
    struct stat info;
    if (lstat(path.fn_str(), &info) != 0) {
        reason = "cannot be read";
        return false;
    }
    // The regular-file test below would refuse a link too; this one gives the clearer reason.
    if (S_ISLNK(info.st_mode)) {
        reason = "a symbolic link";
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        reason = "not a regular file";
        return false;
    }
    return HasTrustedOwnerAndMode(info, owners, reason);
}

std::vector<wxString> ListPluginFiles(const wxString& folder)
{
    std::vector<std::string> names;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.fn_str()), closedir);
    if (!dir)
        return {};
    while (const dirent* entry = readdir(dir.get())) {
        if (HasPluginSuffix(entry->d_name))
            names.emplace_back(entry->d_name);
    }
    // Sorting the raw bytes before conversion makes the order independent of readdir and the
    // locale.
    std::sort(names.begin(), names.end());
    std::vector<wxString> paths;
    for (const std::string& name : names)
        paths.push_back(wxFileName(folder, wxString(name.c_str(), wxConvFile)).GetFullPath());
    return paths;
}

wxString ResolvePath(const wxString& path)
{
    // Given a null buffer, realpath allocates the result with malloc, hence std::free.
    std::unique_ptr<char, void (*)(void*)> resolved(realpath(path.fn_str(), nullptr), std::free);
    return resolved ? wxString(resolved.get(), wxConvFile) : wxString();
}

bool IsPlainSubfolder(const wxString& subfolder)
{
    if (subfolder.empty() || wxFileName(subfolder).IsAbsolute() || subfolder.StartsWith("/"))
        return false;
    wxStringTokenizer parts(subfolder, "/");
    while (parts.HasMoreTokens()) {
        // Only a whole part counts: "a/../b" is refused, "a..b/c" is not.
        if (parts.GetNextToken() == "..")
            return false;
    }
    return true;
}

} // namespace NEffectHost
