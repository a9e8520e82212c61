// Helpers of the shell's tests: a private configuration for each test.
#pragma once

#include "tests/foundation/TempDir.h"

#include <gtest/gtest.h>
#include <wx/config.h>
#include <wx/utils.h>

#include <ostream>

// Failures show texts as texts.
inline void PrintTo(const wxString& text, std::ostream* os)
{
    *os << '"' << text.utf8_string() << '"';
}

// Points the configuration at a scratch folder for the test and drops the
// configuration object afterwards, so no test sees another's settings.
class CPrivateConfig
{
public:
    CPrivateConfig()
    {
        wxGetEnv("XDG_CONFIG_HOME", &m_previous);
        m_hadPrevious = !m_previous.empty();
        wxSetEnv("XDG_CONFIG_HOME", m_dir.Path());
        delete wxConfigBase::Set(nullptr);
    }
    ~CPrivateConfig()
    {
        delete wxConfigBase::Set(nullptr);
        if (m_hadPrevious)
            wxSetEnv("XDG_CONFIG_HOME", m_previous);
        else
            wxUnsetEnv("XDG_CONFIG_HOME");
    }
    const wxString& Dir() const { return m_dir.Path(); }

private:
    CScratchDir m_dir;
    wxString m_previous;
    bool m_hadPrevious = false;
};
