// Checks every published movie must pass, whatever it holds: lengths, frame
// counts, characters defined once and before use, display-list depths used
// in order, and action blocks closed by their end flag.
#pragma once

#include "foundation/geom/Geometry.h"
#include "tests/swfkit/swf_reader.h"

#include <wx/string.h>

#include <memory>
#include <optional>

#include <cstdint>
#include <string>
#include <vector>

class CZoDocRoot;
class CZoPage;
class CZoRectItem;

namespace publishtest {

// A page of a fixed length appended to the root, with a page id.
std::shared_ptr<CZoPage> AddPage(const std::shared_ptr<CZoDocRoot>& root, int frames);
// A root of the size with a white background.
std::shared_ptr<CZoDocRoot> NewWhiteRoot(int width, int height);
// A frame script of the action kind at the page's frame, after the others.
void AddFrameScript(const std::shared_ptr<CZoPage>& page, int frame, int action, const wxString& text, int number = 0);
// A custom script's text at the page's frame.
void AddFrameScript(const std::shared_ptr<CZoPage>& page, int frame, const wxString& text);
// A 40 x 30 rectangle without an edge, in the colour (red in the low byte),
// shown for the frames.
std::shared_ptr<CZoRectItem> AddRect(const std::shared_ptr<CZoPage>& page, zowx::geom::CPointF centre, int colour,
                                     int frames);

struct SMovieCheck
{
    std::vector<std::string> faults;
    // Every DoAction's bytes, for the outside action parser.
    std::vector<std::vector<uint8_t>> actionBlocks;
    std::vector<std::string> labels;
};

// The movie's faults (none when it is sound) and what the outside tools check.
SMovieCheck CheckMovie(const swfread::Movie& movie);

// A movie published from a document and read back.
struct SPublished
{
    bool ok = false;
    wxString reason;
    std::vector<wxString> problems;
    std::vector<uint8_t> bytes;
    swfread::Movie movie;
    SMovieCheck check;
};

// Publishes the document's pages (or the listed ones) for the player code
// into a temporary file and reads it back. A written movie must pass
// CheckMovie with exactly the expected faults, and a second publish must give
// the same bytes (both expected).
SPublished PublishChecked(const std::shared_ptr<CZoDocRoot>& root, int code, int flags = 0,
                          const std::optional<std::vector<int>>& pages = std::nullopt,
                          const std::vector<std::string>& expectedFaults = {});

// The outside parsers over movies in dir: swf-parser decodes every tag (none
// left raw) and avm1-parser reads every action block CheckMovie collected.
// Empty when both agree, else what they said. Needs node and the packages.
std::string CheckWithOutsideParsers(const std::string& node, const std::string& dir,
                                    const std::vector<std::string>& names);

// Tag codes of a tag list in order (sprites not opened).
std::vector<int> TagCodes(const std::vector<swfread::Tag>& tags);
// The tags of frame n (ShowFrame not included).
std::vector<swfread::Tag> FrameTags(const std::vector<swfread::Tag>& tags, int n);
// The character identifier a definition tag starts with, or -1.
int DefinedId(const swfread::Tag& tag);

}  // namespace publishtest
