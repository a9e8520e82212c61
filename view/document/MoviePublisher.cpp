/*
 * Runs a publish request through the installed replacement function or, when that function is
 * empty, through CSwfPublish. PublishMovie makes the choice at each call, and SetMoviePublisher
 * changes what it will find.
 */
#include "view/document/MoviePublisher.h"

#include "model/document/ZoDocRoot.h"
#include "swfexport/SwfPublish.h"

namespace
{

// A normal publish: the whole document, every page, no preview mode.
constexpr int kNormalPublishFlags = 0;

SPublishOutcome PublishWithEngine(const SPublishRequest& request)
{
    SPublishOutcome outcome;
    CSwfPublish publisher(request.root);
    publisher.CreateProgress(request.progressParent);
    outcome.written = publisher.Publish(std::nullopt, request.root, request.path, request.root, request.targetCode,
                                        kNormalPublishFlags);
    if (!outcome.written)
        outcome.failureReason = publisher.GetFailureReason();
    // Problems are collected after a failure too, so a caller may get them together with
    // failureReason.
    outcome.problems = publisher.GetProblems();
    return outcome;
}

TMoviePublisher& Installed()
{
    static TMoviePublisher publisher;
    return publisher;
}

}  // namespace

SPublishOutcome PublishMovie(const SPublishRequest& request)
{
    const TMoviePublisher& publisher = Installed();
    return publisher ? publisher(request) : PublishWithEngine(request);
}

TMoviePublisher SetMoviePublisher(TMoviePublisher publisher)
{
    // An empty function answered here means the engine was in use; passing it back restores the
    // engine.
    TMoviePublisher previous = std::move(Installed());
    Installed() = std::move(publisher);
    return previous;
}
