/*
 * Turns the pages of a document into the frames of a Flash movie and writes the movie to a file.
 * Build collects primitives frame by frame, makes them item states, wraps some of those in clips
 * and lines them up over a page as events, and the events then become tags. Nested clips take the
 * same path through a further publisher that shares object caches with the outermost one. The
 * lists of states, masks and clips belong to the page being built, while the problems and the
 * failure reason gather over the whole run. The movie's frame counter stands at the current page's
 * first frame until that page is done.
 */
#include "swfexport/SwfPublish.h"

#include "engine/BuildContext.h"
#include "engine/effects/EffectHost.h"
#include "engine/PrimitiveKinds.h"
#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/document/ZoPageOwner.h"
#include "model/document/ZoScriptObjects.h"
#include "model/items/ZoItemClasses.h"
#include "model/props/PropSchema.h"
#include "platform/swfkit/FSActions.h"
#include "platform/swfkit/FSControlTags.h"
#include "platform/swfkit/FSException.h"
#include "swfexport/LoadingPage.h"
#include "swfexport/PublishProgress.h"
#include "swfexport/objects/ASCompiler.h"
#include "swfexport/objects/zoSwfButtons.h"
#include "swfexport/objects/zoSwfMovie.h"
#include "swfexport/objects/zoSwfSound.h"
#include "swfexport/objects/zoSwfSprites.h"
#include "swfexport/objects/zoSwfText.h"
#include "swfexport/objects/zoSwfVideo.h"
#include "foundation/base/Format.h"
#include "foundation/base/UiStrings.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/richmsgdlg.h>
#include <wx/log.h>

#include <algorithm>
#include <typeinfo>
#include <exception>
#include <set>
#include <stdexcept>

namespace
{
    // SWF coordinates are in twips, a twentieth of a pixel: a page 550 pixels wide becomes 11000.
    const int kTwipsPerPixel = 20;
    // Nested clip builds are always made for this code; the root's code rules.
    const int kNestedBuildCode = NPlayerCode::kPlayer8;
    const int kFirstFileAttributesCode = NPlayerCode::kPlayer8;
    // Below this code the movie is not paced by sound whatever the document asks; a preview is
    // tested first and passes regardless.
    const int kFirstSyncSoundCode = NPlayerCode::kPlayer7;
    // The pages, the definitions and the frame states take a step each, so this must match the
    // number of Step calls in Build. After the pages the bar stands at a third.
    const int kPublishSteps = 3;
    const char* const kLoadingPictureFile = "nlobj";

    const char* const kTerminationMessage = "Running termination process.\nThis may take a while.";

    // Undoes what the build changed in the publisher and the document, on
    // every way out of it.
    template <typename TAction>
    class CScopeExit
    {
    public:
        // The action is kept by value, but what a lambda captured by reference must outlive this
        // object.
        explicit CScopeExit(TAction action) : m_action(std::move(action)) {}
        // Destructors are noexcept by default, so the action must not throw: that would end the
        // program.
        ~CScopeExit() { m_action(); }
        // A copy would run the action a second time.
        CScopeExit(const CScopeExit&) = delete;
        CScopeExit& operator=(const CScopeExit&) = delete;

    private:
        TAction m_action;
    };

    // When the movie gives no tag list for the frame, the tag is dropped without notice.
    void AppendTag(zoSwfMovie& movie, int frame, const transform::FSMovieObjectPtr& tag)
    {
        if (SwfTagList* tags = movie.GetFrame(frame))
            tags->push_back(tag);
    }

    // Empty places are skipped, so the result may be shorter than the page's count. BuildPage
    // takes an empty result to mean that the page needs no depth for a key catcher.
    ASCompiler::TUnits ScriptUnitsOf(const CZoPage& page)
    {
        ASCompiler::TUnits units;
        for (int i = 0; i < page.IZoScriptUnitOwner::GetCount(); ++i)
            if (auto unit = page.IZoScriptUnitOwner::GetAt(i))
                units.push_back(unit);
        return units;
    }

    wxString DescribeScriptError(const SScriptError& error)
    {
        wxString where = wxString::Format("on page \"%s\"", error.page);
        if (!error.item.empty())
            where += wxString::Format(", item \"%s\"", error.item);
        return wxString::Format("A script %s did not compile (line %d, column %d: %s):\n%s", where, error.line,
                                error.column, error.message, error.text);
    }

    // A page's title, or its place in the build when it has none; pages of a
    // library clip or pad follow the clip's title.
    wxString PageName(const CZoObj& owner, const CZoObj& page, int sequence, bool nested)
    {
        // The sequence counts from 0: an untitled third page is "3", and in a clip titled "Logo"
        // it is "Logo: 3".
        wxString name = page.GetString(NPropId::kTitle);
        if (name.empty())
            name = wxString::Format("%d", sequence + 1);
        return nested ? owner.GetString(NPropId::kTitle) + ": " + name : name;
    }
}

// The root given here is not what gets built: Build and BuildNested take their document as an
// argument, which is why a nested publisher can be made with null.
CSwfPublish::CSwfPublish(const std::shared_ptr<CZoDocRoot>& root) : m_constructionRoot(root) {}

CSwfPublish::~CSwfPublish() = default;

// To be called before Publish when a bar is wanted. Without it the steppers only yield to the
// event loop, and the notice about video is not shown, for want of a parent window.
void CSwfPublish::CreateProgress(wxWindow* parent)
{
    m_parentWindow = parent;
    m_progress = std::make_shared<CProgressControler>(parent);
}

// No page list means all of the owner's pages in order. The result is true once the file is
// written; on false m_failureReason says why.
bool CSwfPublish::Publish(const std::optional<TPageList>& pages, const std::shared_ptr<CZoObj>& pageOwner,
                          const wxString& path, const std::shared_ptr<CZoDocRoot>& document, int targetCode, int flags)
{
    return Build(pages, pageOwner, path, document, targetCode, flags);
}

// Null when there is no owner or it is not a CZoPageOwner. Build and BuildNested test this once,
// and the methods they call afterwards use the result without asking again. The pointer is
// borrowed from m_pageOwner.
CZoPageOwner* CSwfPublish::GetPageOwner() const
{
    return dynamic_cast<CZoPageOwner*>(m_pageOwner.get());
}

namespace
{
    // Once the user asked not to hear of it again, for the rest of the run.
    bool s_videoNoticeOff = false;

    // Searches depth first through groups inside groups and stops at the first video. An empty
    // item fails both casts and is passed over.
    bool PageHoldsVideo(const CZoItemOwner& owner)
    {
        for (int i = 0; i < owner.GetItemCount(); ++i)
        {
            const std::shared_ptr<CZoItem> item = owner.GetItem(i);
            if (dynamic_cast<const CZoVideoItem*>(item.get()))
                return true;
            if (const auto* group = dynamic_cast<const CZoItemOwner*>(item.get()); group && PageHoldsVideo(*group))
                return true;
        }
        return false;
    }

    // Waits for the user, then keeps the state of the check box in the file-wide flag, so the
    // choice holds for later publishers too.
    void ShowVideoNotice(wxWindow* parent)
    {
        wxRichMessageDialog dialog(parent, "Due to presence of video, \"Synchronize Movie with Sound\" will be disabled",
                                   wxTheApp ? wxTheApp->GetAppDisplayName() : wxString(), wxOK);
        dialog.ShowCheckBox("Do not display this message until next startup", s_videoNoticeOff);
        dialog.ShowModal();
        s_videoNoticeOff = dialog.IsCheckBoxChecked();
    }
}

// Must give the answer for the pages the build will use, so it follows the same list. An empty
// page is passed over here, while AddPages stops at one.
bool CSwfPublish::AnyPageHasVideo(const std::optional<TPageList>& pages) const
{
    const CZoPageOwner* owner = GetPageOwner();
    if (!owner)
        return false;
    const int count = pages ? static_cast<int>(pages->size()) : owner->GetPageCount();
    for (int i = 0; i < count; ++i)
    {
        const std::shared_ptr<CZoPage> page = owner->GetPage(pages ? (*pages)[static_cast<size_t>(i)] : i);
        if (page && PageHoldsVideo(*page))
            return true;
    }
    return false;
}

// The document's setting is asked first, so the pages are searched, and the user perhaps told,
// only when synchronizing was wanted. With video the answer is false whether or not the notice
// appears.
bool CSwfPublish::CheckSoundSync(const std::optional<TPageList>& pages) const
{
    if (!m_document || !m_document->GetBool(NPropId::kSyncSound))
        return false;
    // Video and a sound stream that paces the frames exclude each other.
    if (!AnyPageHasVideo(pages))
        return true;
    if (!s_videoNoticeOff && m_parentWindow)
        ShowVideoNotice(m_parentWindow);
    return false;
}

// A video may come here again as a new object when its digest changes between frames, so a text
// already in the list is not added twice. Two videos with the same title therefore share one line.
// An item that is gone gives an empty title.
void CSwfPublish::NoteVideoLeftOut(const SItemExportState& video)
{
    const std::shared_ptr<CZoObj> item = video.sourceItem.lock();
    const wxString problem =
        zolib::FormatText(UiStrings::kMsgVideoLeftOutFormat, item ? item->GetString(NPropId::kTitle) : wxString());
    if (std::find(m_problems.begin(), m_problems.end(), problem) == m_problems.end())
        m_problems.push_back(problem);
}

// First defines and starts the page's sounds, then those carried over from earlier pages, and last
// lays a stream of silence under the page's frames when the movie is paced by sound.
void CSwfPublish::AddSoundStream(const CZoPage& page, bool newVideo, zoSwfMovie& movie)
{
    // Read before AddPages moves the counter on, so this is the page's first frame.
    const int first = movie.m_frameCounter;
    ZoSoundItemList sounds;
    ZoVirtualSoundItemList continuations;
    page.CollectPublishedSounds(sounds, continuations);
    CProgressStepper steps(static_cast<int>(sounds.size() + continuations.size()), m_progress);
    for (const std::shared_ptr<CZoSoundItem>& item : sounds)
    {
        if (item && item->GetBytes() && item->GetByteCount() > 0)
        {
            // The definition goes into the page's first frame and the start into the sound's own
            // frame, counted from the page: with the page at frame 10 and a start frame of 3, the
            // sound starts in frame 13. The definition thus stands ahead of the start.
            auto sound = std::make_shared<zoSwfSound>(item->GetBytes(), static_cast<size_t>(item->GetByteCount()));
            DefineInFrame(*movie.GetFrameRecord(first), sound, 0);
            sound->DefineAndStart(movie.GetFrameRecord(first + item->GetInt(NPropId::kStartFrame))->tags, movie, 0);
            // The mark tells the loop below, and later pages, that this movie already plays the
            // sound.
            item->SetStreamMark(true);
            movie.m_hasSound = true;
            NoteSoundProblem(*sound);
        }
        // Items without data step as well, since the stepper was opened with the count of both
        // lists.
        steps.Step();
    }
    for (const std::shared_ptr<CZoVirtualSoundItem>& continuation : continuations)
    {
        const std::shared_ptr<CZoSoundItem> source = continuation ? continuation->GetSource() : nullptr;
        // A sound started in this movie plays on by itself.
        if (source && !source->HasStreamMark() && source->GetBytes() && source->GetByteCount() > 0)
        {
            auto sound = std::make_shared<zoSwfSound>(source->GetBytes(), static_cast<size_t>(source->GetByteCount()));
            // The sound is joined part way in, at an offset counted in frames. It is held at 0 or
            // more before the cast, because -1 as an unsigned number would be 4294967295.
            sound->SetOffsets(static_cast<unsigned>(std::max(continuation->GetOffsetInFrames(), 0)), 0,
                              static_cast<float>(source->GetEffectiveFrameRate()));
            DefineInFrame(*movie.GetFrameRecord(first), sound, 0);
            sound->DefineAndStart(movie.GetFrameRecord(first)->tags, movie, 0);
            // Marked here too, so a second continuation of the same source does not start it
            // again.
            source->SetStreamMark(true);
            movie.m_hasSound = true;
            NoteSoundProblem(*sound);
        }
        steps.Step();
    }
    // The root is asked because nested movies are made with synchronizing off. m_hasSound may have
    // been set by an earlier page, so a page without sounds of its own still gets its blocks. A
    // new video on the page leaves the page without a stream.
    const zoSwfMovie& root = *movie.GetRoot();
    if (!movie.m_hasSound || newVideo || !root.IsSyncWithSound() || !PlayerTakesSound(movie))
        return;
    // The size of a block follows from the frame rate, so a rate of zero or less allows no stream.
    const float rate = root.GetFrameRate();
    if (rate <= 0.0f)
        return;
    // Made once for the page and used for the block of each of its frames.
    const std::shared_ptr<SSilentBlock> silence = MakeSilentBlock(rate);
    // A movie has one stream head, and it must stand before the first block, so it goes into the
    // first frame of the first page that streams.
    if (!movie.m_streamHeadAdded)
    {
        DefineAndPlaceInFrame(*movie.GetFrameRecord(first), std::make_shared<zoSwfSoundStream>(StreamSamplesPerBlock(rate)), 0);
        movie.m_streamHeadAdded = true;
    }
    for (int i = 0; i < page.GetFrameCount(); ++i)
        DefineAndPlaceInFrame(*movie.GetFrameRecord(first + i),
                              std::make_shared<zoSwfSoundStreamBlock>(silence->data, silence->length), 0);
}

// Asked after the sound is defined and started, so an error from either step is seen.
void CSwfPublish::NoteSoundProblem(const zoSwfSound& sound)
{
    if (!sound.GetError().empty())
        m_problems.push_back("A sound was left out: " + wxString::FromUTF8(sound.GetError()));
}

// The callback holds a bare pointer to this publisher, which must therefore live as long as the
// movie can call it. Build lets go of the movie before it returns.
void CSwfPublish::PrepareMovie(zoSwfMovie& movie)
{
    // Every nested build, however deep, numbers library objects and caches
    // pictures through this publisher: an object's identity (part of the
    // digests the shared object cache is keyed by) is the same in the whole
    // run, and what the nested builds could not publish is told with the rest.
    movie.SetNestedBuild([this](zoSwfMovie& parent, const std::shared_ptr<CZoDocRoot>& document,
                                const std::shared_ptr<CZoObj>& owner, int startFrame) {
        CSwfPublish nested(nullptr);
        // Both must be set before BuildNested, since exporting a primitive reads them. The nested
        // publisher has no progress of its own, so the bar stays where the outer build left it.
        nested.m_exportContext = this;
        nested.m_outermost = this;
        std::shared_ptr<zoSwfMovie> child;
        nested.BuildNested(child, parent, document, owner, startFrame);
        m_problems.insert(m_problems.end(), nested.m_problems.begin(), nested.m_problems.end());
        return child;
    });
}

// Has to run before the pages are added: SWF wants the file attributes as the first tag of the
// file, and the pages put their own tags into frame 0.
void CSwfPublish::AddMovieTags(zoSwfMovie& movie, bool protect)
{
    if (movie.GetPlayerCode() >= kFirstFileAttributesCode)
    {
        auto attributes = std::make_shared<transform::FSFileAttributes>();
        attributes->setUseNetwork(true);
        AppendTag(movie, 0, attributes);
    }
    if (protect)
        AppendTag(movie, 0, std::make_shared<transform::FSProtect>());
    movie.SetBackgroundColor(m_document->GetInt(NPropId::kBackgroundColor));
}

// Prepares the movie, adds pages, end action, definitions and frame states in that order, then
// writes. The definitions and states are made from events that exist only once the pages are
// built, and the end action needs the final frame count.
bool CSwfPublish::Build(const std::optional<TPageList>& pages, const std::shared_ptr<CZoObj>& pageOwner,
                        const wxString& path, const std::shared_ptr<CZoDocRoot>& document, int targetCode, int flags)
{
    m_pageOwner = pageOwner;
    m_document = document;
    m_problems.clear();
    m_failureReason.clear();
    // The methods below rely on this test and use the page owner and the document without checking
    // them.
    if (!GetPageOwner() || !m_document)
    {
        m_failureReason = "Nothing to publish.";
        return false;
    }
    // Items whose effect no plug-in provides are published without it.
    const wxString unknownEffects = DescribeUnknownEffects(CollectUnknownEffectIds(m_document));
    if (!unknownEffects.empty())
        m_problems.push_back(unknownEffects);
    const bool preview = (flags & NPublishFlag::kPreview) != 0;
    // A preview ignores the target code and the document's compression setting.
    const int code = preview ? NPlayerCode::kPlayer8 : targetCode;
    const bool compressed = !preview && m_document->GetBool(NPropId::kCompression);
    // For a code that is too low CheckSoundSync is not reached, so the user is not told about a
    // setting that has no effect there.
    const bool sync = (preview || code >= kFirstSyncSoundCode) && CheckSoundSync(pages);

    auto movie = std::make_shared<zoSwfMovie>(code, sync, compressed, preview);
    PrepareMovie(*movie);
    movie->SetSize(m_pageOwner->GetInt(NPropId::kPageWidth) * kTwipsPerPixel,
                   m_pageOwner->GetInt(NPropId::kPageHeight) * kTwipsPerPixel);
    movie->SetFrameRate(static_cast<float>(m_document->GetDouble(NPropId::kFrameRate)));

    bool written = false;
    TFrameEvents events;
    {
        CProgressStepper steps(kPublishSteps, m_progress);
        const bool wholeLibraryPreview = (flags & NPublishFlag::kPreview) && (flags & NPublishFlag::kLibraryObject);
        // The last operand inserts the page, so it must stay last: it runs only when the tests
        // before it hold. A page list rules the loading page out, since a page inserted at 0 would
        // shift the indexes in the list.
        const bool loadingPageAdded =
            !wholeLibraryPreview && !pages && m_document->GetBool(NPropId::kLoadingPage) && AddLoadingPage(preview);
        // Declared after the stepper, so it runs while the progress level is still open, and after
        // a catch block below has set the reason. The loading page is still page 0 then, and
        // taking it out gives the document back as it was.
        const CScopeExit cleanUp([&] {
            ClearPageLists();
            if (loadingPageAdded)
                GetPageOwner()->RemovePage(0);
            if (m_progress)
                m_progress->UpdateDialog(kTerminationMessage);
        });
        // AddPages handles standard exceptions from the pages itself and returns false. What
        // arrives here comes from the later steps up to the write, or is of another type.
        try
        {
            AddMovieTags(*movie, m_document->GetBool(NPropId::kReadProtect));
            if (AddPages(*movie, events, pages))
            {
                steps.Step();
                AddEndAction(*m_pageOwner, loadingPageAdded, *movie);
                AddDefinitions(*movie, events, -1, m_progress);
                steps.Step();
                AddFrameStates(*movie, std::move(events), GetPageOwner(), m_progress);
                steps.Step();
                // The tags are made; the states go before the file's bytes take their room.
                events.clear();
                // Comes after the end action and the frame states so that their script errors are
                // in the list, and before the write so that they are told even when the write
                // fails.
                CollectProblems(*movie);
                const wxFileName file(path);
                if (!file.GetPath().empty())
                {
                    // A folder that cannot be made shows up as the failed write.
                    const wxLogNull quiet;
                    wxFileName::Mkdir(file.GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
                }
                movie->WriteToFile(path);
                // Reached only when the write has not thrown.
                written = true;
            }
        }
        catch (const std::exception& error)
        {
            m_failureReason = wxString::FromUTF8(error.what());
        }
        catch (...)
        {
            m_failureReason = "The movie could not be written.";
        }
    }
    // Needed for the ways out that skip the clearing above: the events let go of their states
    // before the movie goes.
    events.clear();
    movie.reset();
    return written;
}

// Returns true so that it can close the chain of conditions in Build. When the picture does not
// load, the page is made without it. Index 0 is what the clean-up removes and what makes the
// document's first page "_page1".
bool CSwfPublish::AddLoadingPage(bool preview)
{
    CZoPageOwner& owner = *GetPageOwner();
    owner.InsertPage(0, MakeLoadingPage(owner, *m_document, preview, LoadProgramComponent(kLoadingPictureFile)));
    return true;
}

void CSwfPublish::CollectProblems(const zoSwfMovie& movie)
{
    for (const SScriptError& error : movie.GetScriptErrors())
        m_problems.push_back(DescribeScriptError(error));
}

// Build passes -1 to AddDefinitions where this passes the start frame it was given. The child is
// neither synchronized, compressed nor a preview.
void CSwfPublish::BuildNested(std::shared_ptr<zoSwfMovie>& child, zoSwfMovie& parent,
                              const std::shared_ptr<CZoDocRoot>& document, const std::shared_ptr<CZoObj>& owner,
                              int startFrame)
{
    child = std::make_shared<zoSwfMovie>(kNestedBuildCode, false, false, false);
    // Set before the pages are added: BuildPage reaches the root's object cache, player code and
    // frame counter through the parent, and the page names depend on it.
    child->SetParent(&parent);
    m_pageOwner = owner;
    m_document = document;
    TFrameEvents events;
    if (GetPageOwner() && AddPages(*child, events, std::nullopt))
    {
        AddEndAction(*m_pageOwner, false, *child);
        AddDefinitions(*child, events, startFrame, m_progress);
        AddFrameStates(*child, std::move(events), GetPageOwner(), m_progress);
    }
    ClearPageLists();
}

// The mask groups and the clip maps go by bare addresses of primitives and objects, so they must
// not be carried into another page. Clips are therefore shared within one page only.
// AddPageStartRemovals needs the shown states and has to run first.
void CSwfPublish::ClearPageLists()
{
    m_frameStates.clear();
    m_shownAtPageEnd.clear();
    m_maskGroups.clear();
    m_oneFrameClips.clear();
    m_clipButtons.clear();
    m_dynamicClips.clear();
}

// Builds the pages one behind the other. The sound continuations are made for the time of the
// build and taken out again at its end, or when a standard exception stops it.
bool CSwfPublish::AddPages(zoSwfMovie& movie, TFrameEvents& events, const std::optional<TPageList>& pages)
{
    CZoPageOwner& owner = *GetPageOwner();
    owner.UpdateSoundContinuations();
    // Frames count from 0, depths from 1.
    movie.m_frameCounter = 0;
    movie.m_nextFreeDepth = 1;
    const int count = pages ? static_cast<int>(pages->size()) : owner.GetPageCount();
    CProgressStepper steps(count, m_progress);
    try
    {
        for (int i = 0; i < count; ++i)
        {
            // A missing page ends the run of pages, and the ones already built still count as a
            // success.
            const std::shared_ptr<CZoPage> page = owner.GetPage(pages ? (*pages)[static_cast<size_t>(i)] : i);
            if (!page)
                break;
            BuildPage(i, events, page, movie);
            // Moved on only after the page is built, since BuildPage takes the counter as its
            // first frame. Pages of 10 and 5 frames start at 0 and 10, and the counter ends at 15,
            // the number of frames.
            movie.m_frameCounter += page->GetFrameCount();
            steps.Step();
        }
    }
    catch (const std::exception& error)
    {
        // Kit and font failures end the build; the caller hears why.
        owner.RemoveAllSoundContinuations();
        // The text thrown by CheckDepths is UTF-8, so it is read back as such.
        m_failureReason = wxString::FromUTF8(error.what());
        return false;
    }
    owner.RemoveAllSoundContinuations();
    return true;
}

// The end action jumps to these labels, so the two spellings must agree. The first page built is
// "_page0", which is the loading page when there is one.
void CSwfPublish::AddPageLabel(zoSwfMovie& movie, int frame, int sequence)
{
    const wxString label = wxString::Format("_page%d", sequence);
    AppendTag(movie, frame, std::make_shared<transform::FSFrameLabel>(std::string(label.mb_str())));
}

// The list was filled by the previous page's ProcessStateTimelines and is empty for the first
// page.
void CSwfPublish::AddPageStartRemovals(TFrameEvents& events, int frame, int sequence)
{
    // Everything the previous page still shows, a mask that had nothing left
    // to clip in its last frame included: the page starts on an empty
    // display list and counts its depths from 1 again.
    for (const SItemExportStatePtr& state : m_shownAtPageEnd)
        events.push_back(SFrameEvent{frame, NFrameEvent::kRemove, sequence, state});
}

// Takes the highest depth the page's timelines used and throws when it is over the limit. This
// stops the whole build, with a message that names the page and where it is crowded.
void CSwfPublish::CheckDepths(int highest, bool keyCatcher) const
{
    // The key catcher of a page's key scripts takes the depth above its items.
    const int limit = zoSwfObject::kMaxDepth - (keyCatcher ? 1 : 0);
    if (highest <= limit)
        return;
    // Finds the frame with the most states; of equals, the earliest wins.
    size_t most = 0;
    size_t busiest = 0;
    for (size_t i = 0; i < m_frameStates.size(); ++i) {
        if (m_frameStates[i].size() > most) {
            most = m_frameStates[i].size();
            busiest = i;
        }
    }
    // An item can give several states, such as its fill and its edge, so the items are counted
    // once each for the message.
    std::set<const CZoObj*> items;
    if (!m_frameStates.empty())
        for (const SItemExportStatePtr& state : m_frameStates[busiest])
            items.insert(SourceItem(*state).get());
    const int shown = static_cast<int>(items.size());
    // Two causes need two messages. With a limit of 100, a frame of 120 states is too full by
    // itself; when the fullest frame has 80 states but the depths reach 130, the frames fit one by
    // one and the page as a whole needs too many layers.
    const wxString text =
        static_cast<int>(most) > limit
            ? zolib::FormatText(UiStrings::kMsgTooManyItemsFormat, *m_pageName, shown, static_cast<int>(busiest) + 1,
                                static_cast<int>(most), limit)
            : zolib::FormatText(UiStrings::kMsgTooManyLayersFormat, *m_pageName, highest, limit, shown);
    throw std::runtime_error((text + "\n" + UiStrings::kMsgSpreadItemsOverPages).utf8_string());
}

// The order matters: the removals use the last page's states before they are cleared, the
// timelines need the states of all frames, and the depths are checked before the scripts add their
// key catcher.
bool CSwfPublish::BuildPage(int sequence, TFrameEvents& events, const std::shared_ptr<CZoPage>& page, zoSwfMovie& movie)
{
    const int frames = page->GetFrameCount();
    const int first = movie.m_frameCounter;
    // The result is not used. Reaches for the page's last frame before tags are placed: with the
    // page at 10 and 5 frames that is frame 14. A page without frames still asks for its first.
    movie.GetFrame(first + std::max(frames, 1) - 1);
    zoSwfMovie& root = *movie.GetRoot();
    AddPageLabel(movie, first, sequence);
    AddPageStartRemovals(events, first, sequence);
    ClearPageLists();
    // The removals above come first in the page's first frame (and the
    // previous page's key catcher is removed there too), so nothing is left
    // on the display list.
    movie.m_nextFreeDepth = 1;

    const auto pageOwner = std::dynamic_pointer_cast<IZoPageOwner>(m_pageOwner);
    // One string shared by the page's states, which each keep a pointer to it.
    m_pageName = std::make_shared<const wxString>(PageName(*m_pageOwner, *page, sequence, movie.GetParent() != nullptr));
    bool newVideo = false;
    {
        CProgressStepper steps(frames, m_progress);
        for (int i = 0; i < frames; ++i)
        {
            NImageBuilder::CInfo context(page, m_document, pageOwner, i, 1, true);
            NImageBuilder::CPrimitive::TList primitives;
            context.BuildPage(primitives);
            TFrameStateList states;
            states.reserve(primitives.size());
            // The list names the top-most primitive first; states go in bottom-most first.
            for (auto it = primitives.rbegin(); it != primitives.rend(); ++it)
            {
                // False does not mean that nothing is shown. A state whose object is already
                // defined has been added to the list too; it just needs no define event.
                SItemExportStatePtr created;
                if (!ExportPrimitive(*it, states, root.GetObjectCache(), created))
                    continue;
                if (const zoSwfVideo* video = created->object->AsVideo())
                {
                    newVideo = true;
                    if (root.GetPlayerCode() < NPlayerCode::kPlayer8)
                        NoteVideoLeftOut(*created);
                    // A video whose sound cannot go into the movie plays silent.
                    if (!video->GetAudioNote().empty())
                        m_problems.push_back(wxString::FromUTF8(video->GetAudioNote()));
                }
                // The event takes the root's frame even in a nested movie, because SWF allows no
                // definitions inside a clip.
                events.push_back(SFrameEvent{root.m_frameCounter, NFrameEvent::kDefine, sequence, created});
            }
            // Comes after the define events were taken from the single states; from here on the
            // list may hold clips in their place.
            AddClips(states, root.GetPlayerCode());
            m_frameStates.push_back(std::move(states));
            steps.Step();
        }
    }
    // Needs the complete list of frames, since it follows the states from one frame to the next.
    // It also leaves what the last frame shows for the next page to remove.
    const int highest =
        ProcessStateTimelines(sequence, events, first, movie, m_frameStates, m_progress, &m_shownAtPageEnd);
    const ASCompiler::TUnits units = ScriptUnitsOf(*page);
    CheckDepths(highest, !units.empty());
    if (!units.empty())
    {
        // Names the page for errors met while compiling, and is emptied afterwards so that later
        // scripts are not put down to this page.
        movie.SetScriptSource(*m_pageName, wxString());
        ASCompiler(root.GetPlayerCode()).BuildScripts(units, movie, sequence, GetPageOwner(), frames);
        movie.SetScriptSource(wxString(), wxString());
    }
    // The loading page never streams.
    if (!page->IsLoadingPage())
        AddSoundStream(*page, newVideo, movie);
    return true;
}

// Looks up only: on a miss it gives null, and ExportPrimitive builds the object and stores it. The
// cache is the root's, so nested movies find the same objects.
std::shared_ptr<zoSwfObject> CSwfPublish::FindOrCreateObject(TObjectCache& cache,
                                                            const NImageBuilder::CPrimitive::TPtr& primitive)
{
    const auto found = cache.find(primitive->GetShapeDigestBytes());
    return found == cache.end() ? nullptr : found->second;
}

// Adds the primitive's state to the list and returns whether its object still needs a define
// event. Primitives must come bottom-most first: a mask's end marker opens a group, the states
// after it are masked, and the mask's own primitive closes it.
bool CSwfPublish::ExportPrimitive(const NImageBuilder::CPrimitive::TPtr& primitive, TFrameStateList& states,
                                  TObjectCache& cache, SItemExportStatePtr& created)
{
    created.reset();
    primitive->SetExportContext(m_exportContext);
    bool masked = false;
    if (!m_maskGroups.empty())
    {
        for (auto group = m_maskGroups.begin(); group != m_maskGroups.end(); ++group)
        {
            if (group->maskPrimitive != primitive.get())
                continue;
            // The mask at its own place closes its group: it clips the states
            // up to the last one exported.
            const SItemExportStatePtr last = states.empty() ? nullptr : states.back();
            // Nothing is linked when the group is empty, in which case the last state is the mask
            // itself, or when that last state is a mask with optionA set. With the mask at index 2
            // and items at 3 and 4, the mask is linked to 4.
            if (group->maskState && last && last != group->maskState && !(last->isMask && last->optionA))
            {
                group->maskState->maskLink = last;
                last->maskedBy.push_back(group->maskState);
            }
            m_maskGroups.erase(group);
            // The mask's object was dealt with when its group opened, so there is nothing to
            // define. Leaving at once also matters because the erase has made the iterator
            // invalid.
            return false;
        }
        // Some group is open and this primitive does not close one, so it lies inside; an inner
        // mask counts as masked as well.
        masked = true;
    }
    NImageBuilder::CPrimitive::TPtr exported = primitive;
    bool opensGroup = false;
    if (const NImageBuilder::CEndOfMask* marker = primitive->AsEndOfMask())
    {
        // The mask is exported where its group ends, above the items it masks.
        exported = marker->GetMaskShape();
        if (!exported)
            return false;
        exported->SetExportContext(m_exportContext);
        // The state is filled in below. If the mask's object cannot be built the group stays open
        // without one, and its closing then links nothing.
        m_maskGroups.push_back(SMaskGroup{exported.get(), nullptr});
        opensGroup = true;
    }
    bool isNew = false;
    std::shared_ptr<zoSwfObject> object = FindOrCreateObject(cache, exported);
    if (!object)
    {
        exported->BuildSwfObject(object, m_document);
        if (!object)
            return false;
        // Stored under the shape's digest, so an equal shape in a later frame or a nested clip
        // uses this object and gets no second definition.
        cache[exported->GetShapeDigestBytes()] = object;
        isNew = true;
    }
    auto state = std::make_shared<SItemExportState>();
    state->object = object;
    exported->FillExportRecord(state);
    // An item without scripts leaves an empty list; no list answers every
    // question about actions the same way and keeps nothing per state.
    if (state->actions && state->actions->empty())
        state->actions.reset();
    state->sourceItem = exported->GetSource();
    state->masked = masked;
    state->pageName = m_pageName;
    // A mask keeps its own object. For the rest the twin may take the object's place, and then the
    // answer about the define event changes with it.
    if (!opensGroup)
        isNew = UseOpaqueTwin(*exported, *state, isNew);
    states.push_back(state);
    if (opensGroup)
    {
        m_maskGroups.back().maskState = state;
        state->isMask = true;
    }
    created = state;
    return isNew;
}

namespace
{
const int kOpaque = 255;

// Meant for plain values of a fixed size; with those no separators are needed. The bytes are this
// machine's, which is enough for a key that stays in memory.
template <typename T> void AppendBytes(std::string& key, const T& value)
{
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// The solid rectangle, oval or polygon the object is, or null (pictures
// and the other shapes keep their own objects).
zoSwfShape* PlainSolidShape(zoSwfObject& object)
{
    // Compares the exact type, so a class derived from one of these three is refused. The cast
    // below relies on this.
    const std::type_info& kind = typeid(object);
    if (kind != typeid(zoSwfRectangle) && kind != typeid(zoSwfOval) && kind != typeid(zoSwfPolygon))
        return nullptr;
    auto& shape = static_cast<zoSwfShape&>(object);
    return shape.GetFillType() == NFillType::kSolid ? &shape : nullptr;
}

// What a shape's definition says but for its fill's alpha, in key (whose
// room is kept from one shape to the next).
void OpaqueContentKey(const zoSwfShape& shape, std::string& key)
{
    // The type comes first, so a rectangle and an oval with the same bounds and colour get
    // different keys. Assigning starts the key afresh but keeps its room.
    key.assign(typeid(shape).name());
    const transform::FSBounds& bounds = shape.GetBounds();
    for (const int value : {bounds.minX, bounds.minY, bounds.maxX, bounds.maxY})
        AppendBytes(key, value);
    const transform::FSColor& fill = shape.GetFillColor();
    // The alpha is left out on purpose: the same red at alpha 128 and at 64 must give the same
    // key.
    for (const int value : {fill.red, fill.green, fill.blue})
        AppendBytes(key, value);
    if (typeid(shape) == typeid(zoSwfPolygon))
        for (const zoSwfPolygon::SEdge& edge : static_cast<const zoSwfPolygon&>(shape).GetEdges())
            for (const int value : {edge.kind, edge.a, edge.b, edge.c, edge.d})
                AppendBytes(key, value);
}
}  // namespace

// Shapes that differ only in the alpha of their fill share one opaque definition, and the alpha
// moves into the state. Returns whether the object now in the state needs a define event. The
// records are kept by the outermost publisher, so nested movies use the same twins.
bool CSwfPublish::UseOpaqueTwin(NImageBuilder::CPrimitive& exported, SItemExportState& state, bool isNew)
{
    CSwfPublish& keeper = *m_outermost;
    zoSwfObject* const object = state.object.get();
    // Named items and items with actions go into clips, which place their
    // parts without a colour transform: those keep the alpha in the fill.
    const bool plain = object && state.instanceName.empty() && !state.namedInstance && !state.actions;
    auto known = plain ? keeper.m_fadedShapes.find(object) : keeper.m_fadedShapes.end();
    // Decided once per object. A record without a twin means that the shape keeps its own object,
    // and later states then take the short way out below.
    if (plain && known == keeper.m_fadedShapes.end()) {
        SFadedShape faded;
        zoSwfShape* shape = PlainSolidShape(*object);
        if (shape && shape->GetFillColor().alpha < kOpaque) {
            faded.alpha = shape->GetFillColor().alpha;
            OpaqueContentKey(*shape, keeper.m_opaqueKey);
            // Finds or makes the place for this content. An empty place means that no twin has
            // been built yet.
            auto twinAt = keeper.m_opaqueTwins.find(keeper.m_opaqueKey);
            if (twinAt == keeper.m_opaqueTwins.end())
                twinAt = keeper.m_opaqueTwins.emplace(keeper.m_opaqueKey, nullptr).first;
            std::shared_ptr<zoSwfObject>& twin = twinAt->second;
            if (!twin) {
                // A second object is built rather than the first recoloured, because states with a
                // name or actions may still need the first with its alpha.
                exported.BuildSwfObject(twin, m_document);
                zoSwfShape* opaque = twin ? PlainSolidShape(*twin) : nullptr;
                if (opaque) {
                    const transform::FSColor colour = opaque->GetFillColor();
                    opaque->SetFillColor(colour.red, colour.green, colour.blue, kOpaque);
                    // The twin is new: its define event comes with this state.
                    faded.twin = twin;
                    // The shape is in the object cache but its definition is held back, so this
                    // has to be remembered for a state that places the shape itself.
                    if (isNew)
                        keeper.m_undefinedShapes.insert(object);
                    keeper.m_fadedShapes.emplace(object, faded);
                    state.object = twin;
                    // Multiplies two values of 0 to 255, rounded to the nearest: 90 and 50 give
                    // (4500 + 127) / 255 = 18, where the exact value is 17.6.
                    state.alpha = (state.alpha * faded.alpha + kOpaque / 2) / kOpaque;
                    return true;
                }
                // The object built is not a plain solid shape. The place is emptied, so this shape
                // keeps its own object and no other shape gets an unfit twin.
                twin.reset();
            }
            faded.twin = twin;
        }
        known = keeper.m_fadedShapes.emplace(object, faded).first;
    }
    // The erase finds a shape just once, so the late definition is not repeated.
    if (!plain) {
        // A faded shape a twin stood for until now is defined with this state.
        return keeper.m_undefinedShapes.erase(object) > 0 || isNew;
    }
    // Only shapes with a twin are ever left undefined.
    if (!known->second.twin)
        return isNew;
    if (isNew)
        keeper.m_undefinedShapes.insert(object);
    state.object = known->second.twin;
    state.alpha = (state.alpha * known->second.alpha + kOpaque / 2) / kOpaque;
    // The twin was defined with the state it was first made for.
    return false;
}

namespace
{
    bool HasActions(const SItemExportState& state)
    {
        return state.actions && !state.actions->empty();
    }

    // AddClips asks this first, so videos and movie clips are placed as they are, even with a name
    // or actions.
    bool KeepsOwnTimeline(const SItemExportState& state)
    {
        return state.object && (state.object->AsVideo() || state.object->AsMovieClip());
    }

    // Masks that clipped a state now clip the object that holds it.
    void MoveMaskLinks(const SItemExportState& from, const SItemExportStatePtr& to)
    {
        // The mask stays on the page's display list while the state it clipped goes into a clip,
        // so its link must point at the holder. Masks that no longer exist are skipped.
        for (const std::weak_ptr<SItemExportState>& weak : from.maskedBy)
        {
            if (const SItemExportStatePtr mask = weak.lock())
            {
                mask->maskLink = to;
                to->maskedBy.push_back(mask);
            }
        }
    }

    // Copies only what the clip has in common with its first part. The transform, name and actions
    // are for the caller to set.
    SItemExportStatePtr HolderState(const std::shared_ptr<zoSwfObject>& object, const SItemExportState& first)
    {
        auto state = std::make_shared<SItemExportState>();
        state->object = object;
        state->masked = first.masked;
        state->alpha = first.alpha;
        state->sourceItem = first.sourceItem;
        state->pageName = first.pageName;
        return state;
    }

    // The transform inside a clip placed with `holder` of a part placed with
    // `own` on the page: `inside` for a part placed like the item itself
    // (`item`), else holder^-1 x own.
    SMatrix33f RelativeTo(const SMatrix33f& holder, const SMatrix33f& item, const SMatrix33f& inside,
                          const SMatrix33f& own)
    {
        // Without a determinant the holder has no inverse, so the part falls back to the given
        // inside transform.
        const float det = holder.m[0][0] * holder.m[1][1] - holder.m[0][1] * holder.m[1][0];
        if (own == item || det == 0.0f)
            return inside;
        SMatrix33f inverse;
        inverse.m[0][0] = holder.m[1][1] / det;
        inverse.m[0][1] = -holder.m[0][1] / det;
        inverse.m[1][0] = -holder.m[1][0] / det;
        inverse.m[1][1] = holder.m[0][0] / det;
        // The inverse's shift is the holder's shift taken back through the inverted 2 x 2 part.
        // For a holder moved by -10 and a part at 5 the result is 10 + 5 = 15, and the holder puts
        // it back at 5.
        inverse.m[0][2] = -(inverse.m[0][0] * holder.m[0][2] + inverse.m[0][1] * holder.m[1][2]);
        inverse.m[1][2] = -(inverse.m[1][0] * holder.m[0][2] + inverse.m[1][1] * holder.m[1][2]);
        inverse.Multiply(own);
        return inverse;
    }

    // Whole numbers: a width of 201 gives 100. An object that is not a shape gives 0, so its
    // clip's origin does not move.
    int HalfWidth(const SItemExportState& state)
    {
        const zoSwfShape* shape = state.object ? state.object->AsShape() : nullptr;
        return shape ? shape->GetBounds().width() / 2 : 0;
    }
}

// The clip is found by text object and instance name, so the same text in the page's later frames
// gets the same clip. Only the first state goes into it; the later ones give their place to the
// holder.
SItemExportStatePtr CSwfPublish::WrapDynamicText(const SItemExportStatePtr& text)
{
    std::shared_ptr<zoSwfOneFrameDynClip>& clip = m_dynamicClips[{text->object.get(), text->instanceName}];
    if (!clip)
    {
        clip = std::make_shared<zoSwfOneFrameDynClip>();
        clip->SetTextState(text);
        if (!text->instanceName.empty())
            clip->SetInstanceName(text->instanceName);
    }
    SItemExportStatePtr state = HolderState(clip, *text);
    state->transform = text->transform;
    state->instanceName = text->instanceName;
    MoveMaskLinks(*text, state);
    return state;
}

// Clips are built anew for every frame and compared by content. Handing back the earlier equal one
// keeps the object the same from frame to frame.
std::shared_ptr<zoSwfOneFrameClip> CSwfPublish::ShareClip(const std::shared_ptr<zoSwfOneFrameClip>& clip)
{
    for (const std::shared_ptr<zoSwfOneFrameClip>& known : m_oneFrameClips)
        if (ClipsEqual(*known, *clip))
            return known;
    m_oneFrameClips.push_back(clip);
    return clip;
}

// Puts a run of neighbouring states of one item with equal actions into one clip, and returns the
// index after the run. The caller has checked that the first state belongs in a clip.
size_t CSwfPublish::WrapActions(const TFrameStateList& states, size_t at, int targetCode, TFrameStateList& out)
{
    const SItemExportStatePtr& first = states[at];
    const bool named = first->namedInstance;
    size_t end = at + 1;
    // Only neighbours are taken, so the stacking order is kept; a mask ends the run.
    while (end < states.size() && HasActions(*states[end]) && !states[end]->isMask &&
           SourceItem(*states[end]) == SourceItem(*first) && ActionsEqual(*states[end], *first))
        ++end;
    SMatrix33f holderTransform;
    if (named)
    {
        // The clip's origin moves by half the item's width; the item inside
        // moves back, so the two together place it where it was.
        const int dx = HalfWidth(*first);
        // A copy, because the loop below overwrites the transform of the first state too.
        const SMatrix33f itemTransform = first->transform;
        const SMatrix33f inside = SMatrix33f::Translation(static_cast<float>(dx), 0.0f);
        holderTransform = itemTransform;
        holderTransform.Multiply(SMatrix33f::Translation(static_cast<float>(-dx), 0.0f));
        // The item's other parts (its fill below its edge) are in the clip
        // too, so they are placed relative to it as well.
        for (size_t i = at; i < end; ++i)
            states[i]->transform = RelativeTo(holderTransform, itemTransform, inside, states[i]->transform);
    }
    // Filled only now, as the parts' transforms must be final before ShareClip compares the clip
    // with others. Without a named instance the parts keep their page transforms.
    auto clip = std::make_shared<zoSwfOneFrameClip>();
    for (size_t i = at; i < end; ++i)
        clip->AddState(states[i]);
    if (!first->instanceName.empty())
        clip->SetInstanceName(first->instanceName);
    const std::shared_ptr<zoSwfOneFrameClip> shared = ShareClip(clip);
    std::shared_ptr<zoSwfObject> holder = shared;
    // Clip actions came with Flash 5, so for older players a button around the clip carries them.
    // There is one button per shared clip, which keeps it the same object over the frames.
    if (targetCode < NPlayerCode::kPlayer5 && !named)
    {
        std::shared_ptr<zoSwfActionButton>& button = m_clipButtons[shared.get()];
        if (!button)
            button = std::make_shared<zoSwfActionButton>(shared);
        holder = button;
    }
    SItemExportStatePtr state = HolderState(holder, *first);
    state->transform = holderTransform;
    state->actions = first->actions;
    state->instanceName = first->instanceName;
    state->namedInstance = named;
    // Each part may have been the last one of some mask's group, so the links of all parts move to
    // the holder.
    for (size_t i = at; i < end; ++i)
        MoveMaskLinks(*states[i], state);
    out.push_back(state);
    return end;
}

// Replaces states that need a name, actions or text of their own with clips, keeping the order
// bottom-most first. The order of the tests decides: a mask is wrapped for its instance name, but
// not for its actions alone.
void CSwfPublish::AddClips(TFrameStateList& states, int targetCode)
{
    CProgressStepper steps(static_cast<int>(states.size()), m_progress);
    TFrameStateList result;
    result.reserve(states.size());
    for (size_t i = 0; i < states.size();)
    {
        const SItemExportStatePtr& state = states[i];
        const bool dynamicText = state->object && state->object->AsDynamicText();
        size_t next = i + 1;
        if (KeepsOwnTimeline(*state))
            result.push_back(state);
        else if (dynamicText && targetCode > NPlayerCode::kPlayer6)
            result.push_back(WrapDynamicText(state));
        else if (!state->instanceName.empty() || (HasActions(*state) && !state->isMask))
            next = WrapActions(states, i, targetCode, result);
        else
            result.push_back(state);
        // Moves on past the whole run WrapActions took, with a progress step for each state, so
        // the steps add up to the number the stepper was opened with.
        for (; i < next; ++i)
            steps.Step();
    }
    states = std::move(result);
}

// Must follow AddPages, which leaves the frame counter at the number of frames.
void CSwfPublish::AddEndAction(const CZoObj& owner, bool loadingPageAdded, zoSwfMovie& movie)
{
    const bool loop = owner.GetBool(NPropId::kLoop);
    // A loop goes back to the document's first page, which is "_page1" behind a loading page, so
    // the loading is not shown again.
    const wxString script =
        loop ? wxString::Format("gotoAndPlay(\"_page%d\");", loadingPageAdded ? 1 : 0) : wxString("stop();");
    // With 15 frames, numbered 0 to 14, the jump goes into a frame of its own, 15, after the last
    // page has been shown in full; the stop goes into frame 14. A movie without frames gives -1
    // for the stop, and no action is added.
    const int frame = loop ? movie.m_frameCounter : movie.m_frameCounter - 1;
    if (frame < 0)
        return;
    int length = 0;
    std::shared_ptr<uint8_t[]> bytes;
    // A script that does not compile adds no action.
    if (!movie.CompileScript(script, length, bytes))
        return;
    AppendTag(movie, frame, std::make_shared<transform::FSDoAction>(bytes.get(), static_cast<size_t>(length)));
}
