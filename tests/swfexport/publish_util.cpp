#include "publish_util.h"

#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/items/ZoItemClasses.h"

#include <map>
#include <set>

namespace publishtest {

namespace {

const int kShowFrame = 1;
const int kRemoveObject = 5;
const int kDoAction = 12;
const int kPlaceObject2 = 26;
const int kPlaceObject3 = 70;
const int kFrameLabel = 43;
const int kDefineSprite = 39;
const int kActionEnd = 0;

const std::set<int> kDefinitionTags = {2, 10, 14, 20, 21, 22, 32, 33, 34, 35, 36, 37, 39, 46, 48, 60, 83};

uint16_t U16(const std::vector<uint8_t>& body, size_t at)
{
    return at + 1 < body.size() ? static_cast<uint16_t>(body[at] | (body[at + 1] << 8)) : 0;
}

struct SChecker
{
    int version = 0;
    std::set<int> defined;
    SMovieCheck result;

    void Fault(const std::string& where, const std::string& what) { result.faults.push_back(where + ": " + what); }

    void Timeline(const std::vector<swfread::Tag>& tags, const std::string& where, int declaredFrames)
    {
        std::set<int> used;
        int frames = 0;
        for (size_t i = 0; i < tags.size(); ++i)
        {
            const swfread::Tag& tag = tags[i];
            const std::string at = where + " tag " + std::to_string(i) + " (code " + std::to_string(tag.code) + ")";
            if (tag.code == kShowFrame)
                ++frames;
            else if (kDefinitionTags.count(tag.code))
                Definition(tag, at);
            else if (tag.code == kPlaceObject2 || tag.code == kPlaceObject3)
                Place(tag, at, used);
            else if (tag.code == kRemoveObject)
            {
                const int depth = U16(tag.body, 2);
                if (!used.erase(depth))
                    Fault(at, "removes free depth " + std::to_string(depth));
            }
            else if (tag.code == kDoAction)
            {
                if (tag.body.empty() || tag.body.back() != kActionEnd)
                    Fault(at, "action block without its end flag");
                result.actionBlocks.push_back(tag.body);
            }
            else if (tag.code == kFrameLabel)
                result.labels.push_back(std::string(tag.body.begin(), tag.body.end() - (tag.body.empty() ? 0 : 1)));
        }
        if (frames != declaredFrames)
            Fault(where, std::to_string(frames) + " frames, " + std::to_string(declaredFrames) + " declared");
    }

    void Definition(const swfread::Tag& tag, const std::string& at)
    {
        const int id = DefinedId(tag);
        if (id <= 0 || !defined.insert(id).second)
            Fault(at, "character " + std::to_string(id) + " defined again or zero");
        if (tag.code != kDefineSprite)
            return;
        swfread::Bits in(tag.body);
        in.u16();
        const int frames = static_cast<int>(in.u16());
        try
        {
            Timeline(swfread::readTags(in), at + " sprite " + std::to_string(id), frames);
        }
        catch (const std::exception& e)
        {
            Fault(at, std::string("sprite does not read: ") + e.what());
        }
    }

    void Place(const swfread::Tag& tag, const std::string& at, std::set<int>& used)
    {
        swfread::Place place;
        try
        {
            place = swfread::readPlace(tag, version);
        }
        catch (const std::exception& e)
        {
            Fault(at, std::string("placement does not read: ") + e.what());
            return;
        }
        if (place.hasCharacter && !defined.count(place.id))
            Fault(at, "places undefined character " + std::to_string(place.id));
        if (place.move)
        {
            if (!used.count(place.depth))
                Fault(at, "modifies free depth " + std::to_string(place.depth));
        }
        else if (!used.insert(place.depth).second)
            Fault(at, "places new on used depth " + std::to_string(place.depth));
    }
};

}  // namespace

std::shared_ptr<CZoPage> AddPage(const std::shared_ptr<CZoDocRoot>& root, int frames)
{
    auto page = CZoPage::Create();
    page->SetBool(NPropId::kPageAutoFrameCount, false);
    page->SetInt(NPropId::kFrameCount, frames);
    root->AppendPage(page);
    root->NewPageId(page);
    return page;
}

std::shared_ptr<CZoRectItem> AddRect(const std::shared_ptr<CZoPage>& page, zowx::geom::CPointF centre, int colour,
                                     int frames)
{
    auto rect = CZoRectItem::Create();
    rect->SetCenter(centre);
    rect->SetSize(zowx::geom::CPointF(40, 30));
    rect->SetDouble(NPropId::kEdgeWidth, 0);
    rect->SetFrameCount(frames);
    rect->SetSingleColor(static_cast<int>(0xFF000000u | static_cast<unsigned>(colour)));
    page->AppendItem(rect);
    return rect;
}

int DefinedId(const swfread::Tag& tag)
{
    return kDefinitionTags.count(tag.code) && tag.body.size() >= 2 ? U16(tag.body, 0) : -1;
}

SMovieCheck CheckMovie(const swfread::Movie& movie)
{
    SChecker checker;
    checker.version = movie.version;
    checker.Timeline(movie.tags, "movie", movie.frameCount);
    return checker.result;
}

std::vector<int> TagCodes(const std::vector<swfread::Tag>& tags)
{
    std::vector<int> codes;
    for (const swfread::Tag& tag : tags)
        codes.push_back(tag.code);
    return codes;
}

std::vector<swfread::Tag> FrameTags(const std::vector<swfread::Tag>& tags, int n)
{
    std::vector<swfread::Tag> out;
    int frame = 0;
    for (const swfread::Tag& tag : tags)
    {
        if (tag.code == kShowFrame)
        {
            if (frame++ == n)
                break;
            continue;
        }
        if (frame == n)
            out.push_back(tag);
    }
    return out;
}

}  // namespace publishtest
