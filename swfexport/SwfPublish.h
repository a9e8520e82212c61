// The publishing driver: a document, or one library clip or pad, built page by
// page and frame by frame into an SWF movie and written to a file. Placed
// library clips build their own pages through a nested publish object of
// their own, sharing the outermost movie's object cache and identifiers.
#pragma once

#include "engine/ExportContext.h"
#include "engine/Primitive.h"
#include "swfexport/FrameStates.h"
#include "swfexport/objects/zoSwfMovie.h"

#include <wx/string.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class CProgressControler;
class CZoDocRoot;
class CZoObj;
class CZoPage;
class CZoPageOwner;
class wxWindow;
class zoSwfSound;
class zoSwfActionButton;
class zoSwfOneFrameClip;
class zoSwfOneFrameDynClip;

// Flags of CSwfPublish::Publish.
namespace NPublishFlag
{
    enum : int
    {
        kPreview = 1,
        kLibraryObject = 2,
    };
}

class CSwfPublish : public NImageBuilder::CExportContext
{
public:
    using TPageList = std::vector<int>;
    // Export objects by the content digest of their primitives.
    using TObjectCache = zoSwfMovie::ObjectCache;

    explicit CSwfPublish(const std::shared_ptr<CZoDocRoot>& root);
    ~CSwfPublish() override;
    CSwfPublish(const CSwfPublish&) = delete;
    CSwfPublish& operator=(const CSwfPublish&) = delete;

    // A progress dialog over the parent for the publish.
    void CreateProgress(wxWindow* parent);
    // Progress shown through the given controller (tests, or no display).
    void SetProgress(const std::shared_ptr<CProgressControler>& progress) { m_progress = progress; }

    // Builds the listed pages of the owner (all without a list) for the
    // target code and writes the movie to path; false when nothing was written
    // (GetFailureReason says why).
    bool Publish(const std::optional<TPageList>& pages, const std::shared_ptr<CZoObj>& pageOwner, const wxString& path,
                 const std::shared_ptr<CZoDocRoot>& document, int targetCode, int flags);
    // The owner's pages into a new child movie of parent; its content's
    // definitions go ahead of the child's sprite.
    void BuildNested(std::shared_ptr<zoSwfMovie>& child, zoSwfMovie& parent,
                     const std::shared_ptr<CZoDocRoot>& document, const std::shared_ptr<CZoObj>& owner,
                     int startFrame);

    // What went wrong without stopping the publish (scripts that did not
    // compile, sound that was left out), one text each.
    const std::vector<wxString>& GetProblems() const { return m_problems; }
    // Why the last publish failed; empty after a success.
    const wxString& GetFailureReason() const { return m_failureReason; }

    // Whether the published movie streams sound to pace its frames: the
    // document asks for it and none of the pages built holds a video (the
    // user hears of that once per run, when there is a window to tell).
    bool CheckSoundSync(const std::optional<TPageList>& pages) const;
    bool AnyPageHasVideo(const std::optional<TPageList>& pages) const;
    // The page's event sounds, the continuations of sounds not started in
    // this movie, and the silent stream that paces the frames.
    void AddSoundStream(const CZoPage& page, bool newVideo, zoSwfMovie& movie);

    // The steps of a page build, open for the tests of the frame export.
    bool BuildPage(int sequence, TFrameEvents& events, const std::shared_ptr<CZoPage>& page, zoSwfMovie& movie);
    bool ExportPrimitive(const NImageBuilder::CPrimitive::TPtr& primitive, TFrameStateList& states,
                         TObjectCache& cache, SItemExportStatePtr& created);
    std::shared_ptr<zoSwfObject> FindOrCreateObject(TObjectCache& cache, const NImageBuilder::CPrimitive::TPtr& primitive);
    void AddClips(TFrameStateList& states, int targetCode);

private:
    struct SMaskGroup
    {
        NImageBuilder::CPrimitive* maskPrimitive = nullptr;
        SItemExportStatePtr maskState;
    };

    bool Build(const std::optional<TPageList>& pages, const std::shared_ptr<CZoObj>& pageOwner, const wxString& path,
               const std::shared_ptr<CZoDocRoot>& document, int targetCode, int flags);
    void AddMovieTags(zoSwfMovie& movie, bool protect);
    // Inserts the loading page as page 0 of the owner; true when it did.
    bool AddLoadingPage(bool preview);
    bool AddPages(zoSwfMovie& movie, TFrameEvents& events, const std::optional<TPageList>& pages);
    void AddPageLabel(zoSwfMovie& movie, int frame, int sequence);
    void AddPageStartRemovals(TFrameEvents& events, int frame, int sequence);
    // Refuses a page whose stacking needs more depths than a movie has.
    void CheckDepths(int highest, bool keyCatcher) const;
    void AddEndAction(const CZoObj& owner, bool loadingPageAdded, zoSwfMovie& movie);
    void PrepareMovie(zoSwfMovie& movie);
    void CollectProblems(const zoSwfMovie& movie);
    CZoPageOwner* GetPageOwner() const;
    void ClearPageLists();
    void NoteSoundProblem(const zoSwfSound& sound);
    // Players before 8 take no video: the problems name the item left out.
    void NoteVideoLeftOut(const SItemExportState& video);
    // AddClips' rules: a dynamic text in a clip of its own; a named item or
    // the run of states with the same actions from one item in a one-frame
    // clip (shared within the page), below code 50 inside a button. Returns
    // the index after the run.
    SItemExportStatePtr WrapDynamicText(const SItemExportStatePtr& text);
    size_t WrapActions(const TFrameStateList& states, size_t at, int targetCode, TFrameStateList& out);
    std::shared_ptr<zoSwfOneFrameClip> ShareClip(const std::shared_ptr<zoSwfOneFrameClip>& clip);
    // A fading shape differs from frame to frame only in the alpha of its
    // fill: a plain state of it (no name, no actions, no mask) places one
    // opaque twin shared by all its alphas, with the alpha in the placement.
    // Answers whether the state's object is new to the movie (to be defined).
    bool UseOpaqueTwin(NImageBuilder::CPrimitive& exported, SItemExportState& state, bool isNew);

    TPageStates m_frameStates;
    // What the last page built still shows after its last frame; the next
    // page removes it first, so that its depths serve again.
    TFrameStateList m_shownAtPageEnd;
    std::vector<SMaskGroup> m_maskGroups;
    std::shared_ptr<CZoDocRoot> m_constructionRoot;
    std::shared_ptr<CZoObj> m_pageOwner;
    std::shared_ptr<CZoDocRoot> m_document;
    std::shared_ptr<CProgressControler> m_progress;
    std::vector<std::shared_ptr<zoSwfOneFrameClip>> m_oneFrameClips;
    std::map<const zoSwfOneFrameClip*, std::shared_ptr<zoSwfActionButton>> m_clipButtons;
    std::map<std::pair<const zoSwfObject*, wxString>, std::shared_ptr<zoSwfOneFrameDynClip>> m_dynamicClips;
    wxWindow* m_parentWindow = nullptr;
    // The outermost publisher of the run, which nested builds share.
    NImageBuilder::CExportContext* m_exportContext = this;
    CSwfPublish* m_outermost = this;
    // Kept by the outermost publisher, like the movie's object cache: for
    // each solid shape met in a plain state, its opaque twin (none when its
    // fill is opaque already) and the alpha of its fill; the twins by their
    // content; the faded shapes only twins stood for so far, which are
    // defined when a state places them after all.
    struct SFadedShape
    {
        std::shared_ptr<zoSwfObject> twin;
        int alpha = 255;
    };
    std::unordered_map<const zoSwfObject*, SFadedShape> m_fadedShapes;
    std::unordered_map<std::string, std::shared_ptr<zoSwfObject>> m_opaqueTwins;
    std::unordered_set<const zoSwfObject*> m_undefinedShapes;
    // The room of the last twin key made, for the next one.
    std::string m_opaqueKey;
    std::vector<wxString> m_problems;
    wxString m_failureReason;
    // The page being built, as the script report names it.
    std::shared_ptr<const wxString> m_pageName;
};
