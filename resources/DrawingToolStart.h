// How the build-time drawing tools start: one output folder as the only
// argument, wx without a display, the headless GL context the engine draws in,
// and messages to the standard error.
#pragma once

#include "platform/gl/GLContext.h"

#include <wx/init.h>
#include <wx/log.h>
#include <wx/string.h>

#include <cstdio>
#include <optional>

class CDrawingToolStart
{
public:
    CDrawingToolStart(int argc, char** argv, const char* toolName)
    {
        if (argc != 2) {
            std::fprintf(stderr, "usage: %s FOLDER\n", toolName);
            m_exitCode = kUsageError;
            return;
        }
        m_init.emplace();
        if (!m_init->IsOk() || !NZoGL::CHeadlessContext::Get()) {
            std::fprintf(stderr, "cannot start: %s\n", NZoGL::CHeadlessContext::GetError().utf8_str().data());
            m_exitCode = kStartError;
            return;
        }
        wxLog::SetActiveTarget(new wxLogStderr);
        m_folder = wxString::FromUTF8(argv[1]);
    }

    bool IsOk() const { return m_exitCode == 0; }
    // What main returns when the start failed.
    int ExitCode() const { return m_exitCode; }
    const wxString& Folder() const { return m_folder; }

private:
    static constexpr int kUsageError = 2;
    static constexpr int kStartError = 1;

    // Kept for the whole run: wx ends with it.
    std::optional<wxInitializer> m_init;
    int m_exitCode = 0;
    wxString m_folder;
};
