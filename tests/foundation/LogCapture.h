// Collects wx log messages for the lifetime of the object.
#pragma once

#include <wx/log.h>

#include <vector>

class CLogCapture : public wxLog
{
public:
    CLogCapture() { m_previous = wxLog::SetActiveTarget(this); }
    ~CLogCapture() override { wxLog::SetActiveTarget(m_previous); }

    std::vector<wxString> messages;

protected:
    void DoLogRecord(wxLogLevel, const wxString& msg, const wxLogRecordInfo&) override
    {
        messages.push_back(msg);
    }

private:
    wxLog* m_previous = nullptr;
};
