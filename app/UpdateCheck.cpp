/*
 * Fetches a versions file in the background and tells the user whether it names a later release.
 * Check decides whether a fetch may start; the fetch's callback posts the result to the GUI thread
 * with CallAfter, where Finish stores the day, compares the releases and shows a message. Two
 * members link these steps: m_token, whose replacement makes a posted result void, and
 * m_busyCursor, which records that a busy cursor must still be ended.
 */
#include "app/UpdateCheck.h"
#include "view/document/Opener.h"
#include "view/document/PrefMan.h"

#include "foundation/base/Environment.h"
#include "foundation/base/UiStrings.h"
#include "foundation/widgets/Controls.h"

#include <wx/app.h>
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/msgdlg.h>
#include <wx/mstream.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

#include <algorithm>
#include <climits>

const char kVersionsUrlKey[] = "versions url";

namespace {

// Stops at the first character that is not a digit: "12b" gives 12 and "b2" gives 0.
int LeadingNumber(const wxString& piece)
{
    long long value = 0;
    for (wxUniChar c : piece) {
        if (c < '0' || c > '9')
            break;
        // Clamping after each digit keeps value at INT_MAX or below, so the next multiplication by
        // ten fits in long long however long the piece is.
        value = std::min<long long>(value * 10 + (c - '0'), INT_MAX);
    }
    return static_cast<int>(value);
}

} // namespace

std::vector<int> ParseVersionNumbers(const wxString& text)
{
    std::vector<int> numbers;
    wxStringTokenizer pieces(text, ".");
    while (pieces.HasMoreTokens())
        numbers.push_back(LeadingNumber(pieces.GetNextToken()));
    return numbers;
}

bool IsNewerRelease(const wxString& read, const wxString& installed)
{
    // Vectors compare number by number, not as text: installed "3.9" is older than "3.10", and
    // "3.1" is older than "3.1.0".
    return ParseVersionNumbers(installed) < ParseVersionNumbers(read);
}

wxString ReadNewestRelease(const std::string& versionsFile)
{
    wxMemoryInputStream stream(versionsFile.data(), versionsFile.size());
    wxFileConfig versions(stream);
    return versions.Read("/" + UiStrings::kVersionsGroup + "/" + UiStrings::kVersionsKeyNewest, wxString());
}

CUpdateChecker::CUpdateChecker() : m_token(std::make_shared<int>(0))
{
}

CUpdateChecker::~CUpdateChecker()
{
    Cancel();
}

void CUpdateChecker::SetTimeouts(long connectMs, long totalMs)
{
    m_limits.connectTimeoutMs = connectMs;
    m_limits.totalTimeoutMs = totalMs;
}

void CUpdateChecker::SetTrustedCertificatesForTests(const std::string& caFile)
{
    m_limits.caFile = caFile;
}

void CUpdateChecker::Check(bool forced)
{
    if (m_fetcher.IsRunning())
        return;
    if (!forced && (CPrefMan::GetLastUpdateCheck() == GetDayStamp() || !CPrefMan::GetPref(kPrefCheckUpdates)))
        return;
    NNet::SFetchOptions options = m_limits;
    wxString url;
    {
        zowx::SScopedConfig scope(kPreferencesGroup);
        url = wxConfigBase::Get()->Read(kVersionsUrlKey, UiStrings::kVersionsFileUrl);
    }
    options.url = std::string(url.utf8_str());
    // The callbacks hold only a weak reference. It expires when Cancel replaces the token or the
    // checker is destroyed, and it is tested before Finish touches any member.
    const std::weak_ptr<int> token = m_token;
    const bool started = m_fetcher.Start(options, [this, token, forced](const NNet::SFetchResult& result) {
        wxTheApp->CallAfter([this, token, forced, result] {
            if (token.lock())
                Finish(result, forced);
        });
    });
    if (started && forced) {
        wxBeginBusyCursor();
        m_busyCursor = true;
    }
}

void CUpdateChecker::Cancel()
{
    // Comes first because stopping the fetcher cannot take back a result already posted to the GUI
    // thread.
    m_token = std::make_shared<int>(0);
    m_fetcher.Cancel();
    if (m_busyCursor)
        wxEndBusyCursor();
    m_busyCursor = false;
}

void CUpdateChecker::Finish(const NNet::SFetchResult& result, bool forced)
{
    if (m_busyCursor)
        wxEndBusyCursor();
    m_busyCursor = false;
    if (!result.ok) {
        // An automatic check fails silently and leaves the stamp, so the
        // next one tries again.
        if (forced)
            zowx::ShowMessage(UiStrings::kMsgUpdateCheckFailed, wxOK | wxICON_INFORMATION);
        return;
    }
    CPrefMan::SetLastUpdateCheck(GetDayStamp());
    // A file without the key gives an empty list, which is later than no release, so it counts as
    // no update.
    if (IsNewerRelease(ReadNewestRelease(result.body), UiStrings::kVersion)) {
        if (zowx::ShowMessage(UiStrings::kMsgUpdateFound, wxYES_NO | wxICON_QUESTION) == wxYES)
            GetOpener().OpenUrl(UiStrings::kDownloadPageUrl);
    } else if (forced) {
        zowx::ShowMessage(UiStrings::kNoNewUpdates, wxOK | wxICON_INFORMATION);
    }
}
