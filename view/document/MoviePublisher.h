// The road from the publish command to the publishing engine, replaceable
// so that the command can be exercised without building a movie.
#pragma once

#include <wx/string.h>

#include <functional>
#include <memory>
#include <vector>

class CZoDocRoot;
class wxWindow;

struct SPublishRequest
{
    wxWindow* progressParent = nullptr;
    wxString path;
    std::shared_ptr<CZoDocRoot> root;
    int targetCode = 0;
};

struct SPublishOutcome
{
    bool written = false;
    // Why nothing was written; empty after a success.
    wxString failureReason;
    // What went wrong without stopping the publish, one text each.
    std::vector<wxString> problems;
};

using TMoviePublisher = std::function<SPublishOutcome(const SPublishRequest&)>;

// Publishes a whole document as a normal movie (no preview mode).
SPublishOutcome PublishMovie(const SPublishRequest& request);
// Replaces the engine (null restores the program's); answers the previous one.
TMoviePublisher SetMoviePublisher(TMoviePublisher publisher);
