/*
 * Collects tags frame by frame for a movie and finally turns them into either a sprite for a
 * parent movie or an encoded file. Exporters ask for a frame by number, which creates it on
 * demand, and append tags to its list. BuildMovieClip and WriteToFile both walk the frames in
 * order, close each with a show-frame tag and then drop them, so they come last. Frames and
 * compiled scripts belong to each movie, while identifiers, the compiler and script errors are
 * taken from the root reached through the parent links.
 */
#include "swfexport/objects/zoSwfMovie.h"

#include "platform/swfkit/FSException.h"
#include "swfexport/objects/zoSwfObject.h"

#include <algorithm>
#include <cstring>

namespace
{
    // Frames are added in blocks beyond the one asked for, so a page of frames
    // does not grow the vector once per frame.
    const int kFrameGrowth = 8;
}

// Codes without a case, kPlayer9 among them, publish version 9.
int GetSwfVersionForPlayer(int code)
{
    switch (code)
    {
    case NPlayerCode::kLite10:
    case NPlayerCode::kLite11:
    case NPlayerCode::kPlayer4:
        return 4;
    case NPlayerCode::kPlayer5:
        return 5;
    case NPlayerCode::kPlayer6:
        return 6;
    case NPlayerCode::kLite20:
    case NPlayerCode::kLite21:
    case NPlayerCode::kLite30:
    case NPlayerCode::kPlayer7:
        return 7;
    case NPlayerCode::kLite31:
    case NPlayerCode::kPlayer8:
        return 8;
    default:
        return 9;
    }
}

// The kit movie is declared ahead of the other members set here and so is initialised first; it
// must take its values from the parameters, as m_compressed and m_playerCode are not set yet.
zoSwfMovie::zoSwfMovie(int playerCode, bool syncWithSound, bool compressed, bool preview)
    : m_kitMovie(compressed, GetSwfVersionForPlayer(playerCode)),
      m_compressed(compressed),
      m_playerCode(playerCode),
      m_syncWithSound(syncWithSound),
      m_preview(preview)
{
}

zoSwfMovie::~zoSwfMovie() = default;

zoSwfMovie* zoSwfMovie::GetRoot()
{
    zoSwfMovie* movie = this;
    while (movie->m_parent)
        movie = movie->m_parent;
    return movie;
}

const zoSwfMovie* zoSwfMovie::GetRoot() const
{
    const zoSwfMovie* movie = this;
    while (movie->m_parent)
        movie = movie->m_parent;
    return movie;
}

// One counter serves the whole tree because BuildMovieClip lifts a child's definitions into its
// parent, where separately counted identifiers would collide.
int zoSwfMovie::NewIdentifier()
{
    return GetRoot()->m_kitMovie.newIdentifier();
}

SSwfFrame* zoSwfMovie::GetFrameRecord(int n)
{
    if (n < 0)
        return nullptr;
    // The count follows the highest frame asked for, so asking for frame 4 of an empty movie makes
    // five frames, and the four before it are written out empty.
    m_frameCount = std::max(m_frameCount, n + 1);
    if (static_cast<size_t>(n) >= m_frames.size())
    {
        const size_t oldSize = m_frames.size();
        // The spare records stay outside m_frameCount: asking for frame 0 first makes 8 records
        // but counts one frame. Growth moves only the owning pointers, so records and tag lists
        // handed out earlier stay valid until ClearFrames.
        m_frames.resize(static_cast<size_t>(n) + kFrameGrowth);
        for (size_t i = oldSize; i < m_frames.size(); ++i)
        {
            m_frames[i] = std::make_unique<SSwfFrame>();
            m_frames[i]->movie = this;
        }
    }
    return m_frames[static_cast<size_t>(n)].get();
}

SwfTagList* zoSwfMovie::GetFrame(int n)
{
    SSwfFrame* frame = GetFrameRecord(n);
    return frame ? &frame->tags : nullptr;
}

// On failure, length and bytes are left as the caller passed them.
bool zoSwfMovie::CompileScript(const wxString& text, int& length, std::shared_ptr<uint8_t[]>& bytes)
{
    if (text.empty())
        return false;
    auto cached = m_scriptCache.find(text);
    if (cached != m_scriptCache.end())
    {
        const SCompiled& entry = cached->second;
        // A copy is handed out so that a caller changing its buffer cannot alter the cached code.
        bytes.reset(new uint8_t[static_cast<size_t>(entry.length)]);
        std::memcpy(bytes.get(), entry.bytes.get(), static_cast<size_t>(entry.length));
        length = entry.length;
        return true;
    }

    // The compiler reads UTF-8, whatever the user's locale.
    const wxScopedCharBuffer utf8 = text.utf8_str();
    zoSwfMovie* root = GetRoot();
    int compiledLength = 0;
    SActionCompileError error;
    std::unique_ptr<unsigned char[]> compiled(root->m_compile(utf8.data(), &compiledLength, GetRootSwfVersion(), &error));
    if (!compiled || compiledLength <= 0)
    {
        SScriptError failure;
        failure.text = text;
        failure.line = error.line;
        failure.column = error.column;
        failure.message = wxString::FromUTF8(error.message);
        failure.page = m_scriptPage;
        failure.item = m_scriptItem;
        std::vector<SScriptError>& errors = root->m_scriptErrors;
        // Failures are not cached, so the same text is compiled again on each call; this test
        // keeps repeats from the same page and item out of the list.
        const bool known = std::any_of(errors.begin(), errors.end(), [&failure](const SScriptError& e) {
            return e.text == failure.text && e.page == failure.page && e.item == failure.item;
        });
        if (!known)
            errors.push_back(failure);
        return false;
    }

    SCompiled entry;
    entry.length = compiledLength;
    entry.bytes.reset(new uint8_t[static_cast<size_t>(compiledLength)]);
    std::memcpy(entry.bytes.get(), compiled.get(), static_cast<size_t>(compiledLength));
    m_scriptCache.emplace(text, entry);
    bytes.reset(new uint8_t[static_cast<size_t>(compiledLength)]);
    std::memcpy(bytes.get(), compiled.get(), static_cast<size_t>(compiledLength));
    length = compiledLength;
    return true;
}

void zoSwfMovie::SetScriptSource(const wxString& page, const wxString& item)
{
    m_scriptPage = page;
    m_scriptItem = item;
}

void zoSwfMovie::ClearFrames()
{
    m_frames.clear();
    m_frameCount = 0;
}

// The caller has to add the returned sprite to parentTags after this call, so that the definitions
// its placements refer to precede it. parentTags must not be a list of this movie, whose frames
// are walked and then destroyed here.
std::shared_ptr<transform::FSDefineMovieClip> zoSwfMovie::BuildMovieClip(int identifier, SwfTagList& parentTags)
{
    std::vector<transform::FSMovieObjectPtr> control;
    for (int i = 0; i < m_frameCount; ++i)
    {
        for (const transform::FSMovieObjectPtr& tag : m_frames[static_cast<size_t>(i)]->tags)
        {
            if (!tag)
                continue;
            // SWF does not allow definition tags inside a sprite, so they move out and only the
            // control tags stay, in their order.
            if (tag->isDefinition())
                parentTags.push_back(tag);
            else
                control.push_back(tag);
        }
        control.push_back(std::make_shared<transform::FSShowFrame>());
    }
    ClearFrames();
    return std::make_shared<transform::FSDefineMovieClip>(identifier, std::move(control));
}

void zoSwfMovie::WriteToFile(const wxString& path)
{
    std::vector<transform::FSMovieObjectPtr>& objects = m_kitMovie.objects();
    // Room for what the kit movie already holds, plus each frame's tags and its show-frame tag;
    // null tags are counted too, so this is an upper bound.
    size_t count = objects.size();
    for (int i = 0; i < m_frameCount; ++i)
        count += m_frames[static_cast<size_t>(i)]->tags.size() + 1;
    objects.reserve(count);
    // The frames are cleared below, so their tags move over.
    for (int i = 0; i < m_frameCount; ++i)
    {
        for (transform::FSMovieObjectPtr& tag : m_frames[static_cast<size_t>(i)]->tags)
        {
            if (tag)
                objects.push_back(std::move(tag));
        }
        objects.push_back(std::make_shared<transform::FSShowFrame>());
    }
    m_kitMovie.setFrameSize(transform::FSBounds(0, 0, m_width, m_height));
    m_kitMovie.setFrameRate(m_frameRate);
    // The frames are released before encoding, so they are gone even when encodeToFile throws.
    ClearFrames();
    m_kitMovie.encodeToFile(path.utf8_string());
}

void zoSwfMovie::SetBackgroundColor(int colour)
{
    // The lowest byte is red: 0x336699 gives red 0x99, green 0x66 and blue 0x33, fully opaque.
    const transform::FSColor kit(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF, 255);
    GetFrame(0)->push_back(std::make_shared<transform::FSSetBackgroundColor>(kit));
}
