#pragma once
// The trust checks of the effect plug-in folder and its files.
#include <wx/string.h>

#include <sys/types.h>

#include <set>
#include <vector>

namespace NEffectHost {

// The default trusted owners: root and the effective user.
std::set<uid_t> DefaultTrustedOwners();

// True when the folder is a directory owned by a trusted owner and not
// writable by group or others; otherwise the reason is set.
bool IsTrustedFolder(const wxString& folder, const std::set<uid_t>& owners, wxString& reason);
// True when the file is a regular file (not a link) owned by a trusted owner
// and not writable by group or others; otherwise the reason is set.
bool IsTrustedFile(const wxString& path, const std::set<uid_t>& owners, wxString& reason);

// The names of the folder's entries that end in ".zoefc", in byte order.
std::vector<wxString> ListPluginFiles(const wxString& folder);

// The canonical absolute form of an existing path; empty when it cannot be resolved.
wxString ResolvePath(const wxString& path);

// True for a non-empty relative path none of whose parts is "..".
bool IsPlainSubfolder(const wxString& subfolder);

} // namespace NEffectHost
