#include "app/shell/MoviePublisher.h"

namespace {

// The publishing engine is not yet part of the program: every publish
// fails, with that reason.
SPublishOutcome PublishWithEngine(const SPublishRequest&)
{
    SPublishOutcome outcome;
    outcome.failureReason = wxS("This build has no SWF publisher.");
    return outcome;
}

TMoviePublisher& Installed()
{
    static TMoviePublisher publisher;
    return publisher;
}

} // namespace

SPublishOutcome PublishMovie(const SPublishRequest& request)
{
    const TMoviePublisher& publisher = Installed();
    return publisher ? publisher(request) : PublishWithEngine(request);
}

TMoviePublisher SetMoviePublisher(TMoviePublisher publisher)
{
    TMoviePublisher previous = std::move(Installed());
    Installed() = std::move(publisher);
    return previous;
}
