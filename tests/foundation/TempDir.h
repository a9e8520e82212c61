// A scratch folder for one test, removed with everything in it afterwards.
#pragma once

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/string.h>

#include <cstdlib>
#include <string>

class CScratchDir
{
public:
    CScratchDir()
    {
        std::string pattern = "/tmp/qz-test-XXXXXX";
        if (mkdtemp(pattern.data()))
            m_path = wxString::FromUTF8(pattern.c_str());
    }
    ~CScratchDir()
    {
        if (!m_path.empty())
            wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE);
    }
    const wxString& Path() const { return m_path; }

private:
    wxString m_path;
};
