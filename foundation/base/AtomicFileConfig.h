// The program's configuration file, written whole or not at all. The
// toolkit's own file configuration deletes the old file before it renames the
// new one into place, so a crash at that moment would lose every setting;
// this one writes through the program's atomic file helper instead.
#pragma once

#include <wx/fileconf.h>

#include <sys/types.h>

class CAtomicFileConfig : public wxFileConfig
{
public:
    // A new file gets newFileMode; an existing one keeps its permissions.
    CAtomicFileConfig(const wxString& appName, const wxString& vendorName, const wxString& file, mode_t newFileMode);
    ~CAtomicFileConfig() override;

    // Writes the file when its content differs from what is on disk.
    bool Flush(bool currentOnly = false) override;

private:
    wxString m_file;
    mode_t m_newFileMode;
};
