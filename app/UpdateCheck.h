// The check for a newer release: the versions file fetched over HTTPS off the
// GUI thread, its "adus" release compared with ours, and the user told.
#pragma once

#include "platform/net/HttpsFetch.h"

#include <wx/string.h>

#include <memory>
#include <vector>

// The numbers of a release text split at ".": each piece's leading digits
// (0 without any, the int range's top when larger); an empty piece between
// two dots is 0, nothing follows a trailing dot.
std::vector<int> ParseVersionNumbers(const wxString& text);

// Whether read names a later release than installed: the first unequal
// number decides, and a longer list beats its own prefix.
bool IsNewerRelease(const wxString& read, const wxString& installed);

// The "adus" key of the group "windows" of a versions file; empty when
// missing.
wxString ReadNewestRelease(const std::string& versionsFile);

// The "/Preferences" key that may name another versions file address.
extern const char kVersionsUrlKey[];

class CUpdateChecker
{
public:
    CUpdateChecker();
    ~CUpdateChecker();

    // Starts a check unless one runs. An automatic one (not forced) runs at
    // most once a day and only when the user allowed it; a forced one shows
    // the busy cursor while it waits and reports every outcome.
    void Check(bool forced);
    bool IsRunning() const { return m_fetcher.IsRunning(); }
    // Stops a running check; nothing is reported.
    void Cancel();

    // Time limits of the fetch (tests shorten them).
    void SetTimeouts(long connectMs, long totalMs);
    // Tests only: trusts the certificates of this file instead of the
    // system's. Nothing outside the program (no setting, no environment
    // variable) can change whom the shipped program trusts.
    void SetTrustedCertificatesForTests(const std::string& caFile);

private:
    void Finish(const NNet::SFetchResult& result, bool forced);

    NNet::CFetcher m_fetcher;
    NNet::SFetchOptions m_limits;
    bool m_busyCursor = false;
    // Results posted to the GUI thread are dropped once the checker is gone.
    std::shared_ptr<int> m_token;
};
