// An SWF movie under construction: its frames of tags, the header values, the
// character identifiers (always the root movie's), the compiled scripts and the
// file writer. Child movies become sprites of their parent.
#pragma once

#include "foundation/base/Digest.h"
#include "platform/ascompiler/ascompiler.h"
#include "platform/swfkit/FSControlTags.h"
#include "platform/swfkit/FSMovie.h"

#include <wx/string.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class zoSwfMovie;
class zoSwfObject;
class CZoDocRoot;
class CZoObj;

// The tags of one frame, in file order.
using SwfTagList = std::vector<transform::FSMovieObjectPtr>;

// One frame of a movie: its tags and the movie that owns it.
struct SSwfFrame
{
    SwfTagList tags;
    zoSwfMovie* movie = nullptr;
};

// A script text that did not compile, kept on the root movie for the report.
struct SScriptError
{
    wxString text;
    int line = 0;
    int column = 0;
    wxString message;
    // Where the script comes from: the page's name, and the item's title for
    // an item's actions (empty for a page's own scripts).
    wxString page;
    wxString item;
};

// Target-player codes: the player generation a movie is published for.
namespace NPlayerCode
{
    enum : int
    {
        kLite10 = 10,
        kLite11 = 11,
        kLite20 = 20,
        kLite21 = 21,
        kLite30 = 30,
        kLite31 = 31,
        kPlayer4 = 40,
        kPlayer5 = 50,
        kPlayer6 = 60,
        kPlayer7 = 70,
        kPlayer8 = 80,
        kPlayer9 = 90,
    };
}

// The SWF version a target-player code publishes.
int GetSwfVersionForPlayer(int code);

class zoSwfMovie
{
public:
    // The script compiler's entry (the outside compiler's signature).
    using CompileFunction = unsigned char* (*)(const char* script, int* outLength, int swfVersion,
                                               SActionCompileError* error);

    zoSwfMovie(int playerCode, bool syncWithSound, bool compressed, bool preview);
    ~zoSwfMovie();
    zoSwfMovie(const zoSwfMovie&) = delete;
    zoSwfMovie& operator=(const zoSwfMovie&) = delete;

    zoSwfMovie* GetRoot();
    const zoSwfMovie* GetRoot() const;
    void SetParent(zoSwfMovie* parent) { m_parent = parent; }
    zoSwfMovie* GetParent() const { return m_parent; }

    float GetFrameRate() const { return m_frameRate; }
    void SetFrameRate(float rate) { m_frameRate = rate; }
    float GetRootFrameRate() const { return GetRoot()->m_frameRate; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    void SetSize(int width, int height) { m_width = width; m_height = height; }

    int GetPlayerCode() const { return m_playerCode; }
    // The SWF version of the root movie's target-player code.
    int GetRootSwfVersion() const { return GetSwfVersionForPlayer(GetRoot()->m_playerCode); }
    bool IsCompressed() const { return m_compressed; }
    bool IsSyncWithSound() const { return m_syncWithSound; }
    bool IsPreview() const { return m_preview; }

    // A new character identifier from the root's counter: 1, 2, 3, ... per file.
    // Throws transform::FSException past 65535.
    int NewIdentifier();

    // The tag list of frame n (the frame count grows to n + 1), or null for n < 0.
    SwfTagList* GetFrame(int n);
    // The same frame as a record with its owner, or null for n < 0.
    SSwfFrame* GetFrameRecord(int n);
    int GetFrameCount() const { return m_frameCount; }

    // Compiles a script for the root's SWF version; equal texts are compiled
    // once per movie, every caller gets a buffer of its own. False for an empty
    // text or one that does not compile (kept in the root's error list).
    bool CompileScript(const wxString& text, int& length, std::shared_ptr<uint8_t[]>& bytes);
    // The page and item whose scripts this movie compiles next, named in
    // the errors; a failure of the same text from the same place is kept once.
    void SetScriptSource(const wxString& page, const wxString& item);
    const std::vector<SScriptError>& GetScriptErrors() const { return GetRoot()->m_scriptErrors; }
    // The compiler the root movie uses (the built-in one by default).
    void SetCompileFunction(CompileFunction function) { m_compile = function; }

    // Folds the frames into one sprite; definitions go to the parent frame's
    // tags ahead of it. The frames are gone afterwards.
    std::shared_ptr<transform::FSDefineMovieClip> BuildMovieClip(int identifier, SwfTagList& parentTags);
    // Encodes the movie into the file at path (through a temporary file that
    // replaces it). Throws transform::FSException on failure.
    void WriteToFile(const wxString& path);
    // The background colour (red in bits 0-7) into frame 0.
    void SetBackgroundColor(int colour);

    transform::FSMovie& GetKitMovie() { return m_kitMovie; }

    // Builds a library clip's pages into a new child movie of `parent`, from
    // `startFrame` on; set on the root by the publisher. Without it a clip is
    // an empty sprite of one frame.
    using NestedBuild = std::function<std::shared_ptr<zoSwfMovie>(
        zoSwfMovie& parent, const std::shared_ptr<CZoDocRoot>& document, const std::shared_ptr<CZoObj>& owner,
        int startFrame)>;
    void SetNestedBuild(NestedBuild build) { m_nestedBuild = std::move(build); }
    const NestedBuild& GetNestedBuild() const { return GetRoot()->m_nestedBuild; }
    // The library objects whose nested builds are running, outermost first;
    // kept on the root so that a clip holding itself is found at any depth.
    std::vector<const CZoObj*>& GetBuildChain() { return GetRoot()->m_buildChain; }

    // Export objects by the content digest of what they show, kept on the root
    // so that content used on several pages and in library clips is defined
    // once per file.
    // Looked up once per exported primitive, so hashed rather than ordered,
    // and keyed by the digest's 32 bytes; its first bytes are as good a hash
    // as all of them.
    struct SDigestHash
    {
        size_t operator()(const TSha256Bytes& key) const
        {
            size_t hash;
            std::memcpy(&hash, key.data(), sizeof hash);
            return hash;
        }
    };
    using ObjectCache = std::unordered_map<TSha256Bytes, std::shared_ptr<zoSwfObject>, SDigestHash>;
    ObjectCache& GetObjectCache() { return GetRoot()->m_objectCache; }

    // Bookkeeping of the publishing driver.
    int m_nextFreeDepth = 0;
    int m_frameCounter = 0;
    bool m_hasSound = false;
    bool m_streamHeadAdded = false;

private:
    struct SCompiled
    {
        int length = 0;
        std::shared_ptr<uint8_t[]> bytes;
    };

    void ClearFrames();

    std::vector<std::unique_ptr<SSwfFrame>> m_frames;
    int m_frameCount = 0;
    float m_frameRate = 12.0f;
    int m_width = 11000;
    int m_height = 8000;
    transform::FSMovie m_kitMovie;
    bool m_compressed;
    int m_playerCode;
    bool m_syncWithSound;
    bool m_preview;
    std::map<wxString, SCompiled> m_scriptCache;
    std::vector<SScriptError> m_scriptErrors;
    wxString m_scriptPage;
    wxString m_scriptItem;
    CompileFunction m_compile = &compileSWFActionCodeEx;
    NestedBuild m_nestedBuild;
    std::vector<const CZoObj*> m_buildChain;
    ObjectCache m_objectCache;
    zoSwfMovie* m_parent = nullptr;
};
