#include "swfexport/objects/zoSwfObject.h"

#include "platform/swfkit/FSException.h"

#include <cmath>

namespace
{
    // PlaceObject3 comes with SWF 8; older players read PlaceObject2 only.
    const int kFirstVersionWithPlaceObject3 = 8;
    // An ordinary placement has the ratio -1, which the 16-bit field holds as
    // trunc(-1 x 65535) & 0xFFFF.
    const int kOrdinaryRatioField = static_cast<int>(static_cast<long>(std::trunc(-1.0 * 65535.0)) & 0xFFFF);
    // The filter list of a placement without blur: one blur that does nothing.
    const int kNoBlurPasses = 1;
    const char kNameReplacement = '_';
    const wxUniChar kLastSevenBitChar = 127;

    // Filters never change once made, so every plain placement shares one.
    const transform::FSFilterPtr& NoBlurFilter()
    {
        static const transform::FSFilterPtr filter = std::make_shared<transform::FSBlurFilter>(0.0, 0.0, kNoBlurPasses);
        return filter;
    }

    void CheckDepth(int depth, int lowest, const char* what)
    {
        if (depth < lowest || depth > zoSwfObject::kMaxDepth)
            throw transform::FSException(std::string(what) + " " + std::to_string(depth) + " is outside " +
                                         std::to_string(lowest) + " to " + std::to_string(zoSwfObject::kMaxDepth));
    }

    // Fills the fields PlaceObject2 and 3 share; `plain` is true for
    // PlaceObject2, which always carries matrix, colour transform and ratio.
    void FillPlacement(transform::FSPlaceObject2& place, const zoSwfObject& object, bool plain,
                       const transform::FSColorTransform& colour, const std::string& name, int ratio,
                       const std::vector<transform::FSClipEventPtr>& events)
    {
        const bool modify = place.placeType() == transform::FSPlaceObject2::Modify;
        // A modification always states matrix and colour: leaving out an
        // identity one would keep the previous frame's position or alpha.
        if (plain || modify || !object.GetMatrix().isIdentity())
            place.setTransform(object.GetMatrix());
        if (plain || modify || !colour.isIdentity())
            place.setColorTransform(colour);
        if (plain || object.HasRatio())
            place.setRatio(ratio);
        if (!name.empty())
            place.setName(name);
        if (object.GetClipDepth() != 0)
            place.setClipDepth(object.GetClipDepth());
        place.setEvents(events);
    }
}

zoSwfObject::zoSwfObject() = default;

zoSwfObject::~zoSwfObject() = default;

bool zoSwfObject::Reset()
{
    m_depth = 1;
    m_defined = false;
    m_noPlace = false;
    m_placedBefore = false;
    return false;
}

void zoSwfObject::SetDepth(int depth)
{
    CheckDepth(depth, 1, "Depth");
    m_depth = depth;
}

void zoSwfObject::SetClipDepth(int depth)
{
    CheckDepth(depth, 0, "Clip depth");
    m_clipDepth = depth;
}

void zoSwfObject::SetRatio(int ratio)
{
    m_ratio = ratio;
    m_hasRatio = true;
}

bool zoSwfObject::HasColorTransform() const
{
    return false;
}

void zoSwfObject::GetColorTransform(transform::FSColorTransform&) const
{
}

bool zoSwfObject::HasName() const
{
    return !m_instanceName.empty();
}

std::string ToSevenBitText(const wxString& text)
{
    std::string out;
    out.reserve(text.length());
    for (wxUniChar c : text)
        out += c.GetValue() <= kLastSevenBitChar.GetValue() ? static_cast<char>(c.GetValue()) : kNameReplacement;
    return out;
}

std::string zoSwfObject::GetNameString() const
{
    return ToSevenBitText(m_instanceName);
}

int zoSwfObject::AssignIdentifier(zoSwfMovie& movie)
{
    m_identifier = movie.NewIdentifier();
    return m_identifier;
}

transform::FSColorTransform zoSwfObject::PlacementColour() const
{
    transform::FSColorTransform colour;
    if (HasColorTransform())
        GetColorTransform(colour);
    return colour;
}

std::shared_ptr<transform::FSPlaceObject3> zoSwfObject::MakePlaceObject3() const
{
    const auto mode = m_placedBefore ? transform::FSPlaceObject2::Modify : transform::FSPlaceObject2::New;
    auto place = std::make_shared<transform::FSPlaceObject3>(mode, m_identifier, m_depth);
    FillPlacement(*place, *this, false, PlacementColour(), HasName() ? GetNameString() : std::string(),
                  m_ratio & 0xFFFF, m_clipEvents);
    return place;
}

void zoSwfObject::Place(SwfTagList& tags, zoSwfMovie& movie)
{
    // An object without a definition has nothing the player could show.
    if (m_identifier < 0)
        return;
    // A movie holds a placement for nearly every object in every frame until
    // it is written: each is kept as its encoded bytes, in the version of
    // the file that holds it.
    const int version = movie.GetRootSwfVersion();
    const auto mode = m_placedBefore ? transform::FSPlaceObject2::Modify : transform::FSPlaceObject2::New;
    if (version < kFirstVersionWithPlaceObject3)
    {
        transform::FSPlaceObject2 place(mode, m_identifier, m_depth);
        FillPlacement(place, *this, true, PlacementColour(), HasName() ? GetNameString() : std::string(),
                      m_hasRatio ? (m_ratio & 0xFFFF) : kOrdinaryRatioField, m_clipEvents);
        tags.push_back(transform::FSEncodedTag::from(place, version));
        return;
    }
    transform::FSPlaceObject3 place(mode, m_identifier, m_depth);
    FillPlacement(place, *this, false, PlacementColour(), HasName() ? GetNameString() : std::string(),
                  m_ratio & 0xFFFF, m_clipEvents);
    // A mask's placement carries no filter list: players draw a filtered
    // mask's content instead of clipping with it.
    if (m_clipDepth == 0)
        place.add(m_blur.on ? transform::FSFilterPtr(std::make_shared<transform::FSBlurFilter>(m_blur.x, m_blur.y, m_blur.passes))
                            : NoBlurFilter());
    tags.push_back(transform::FSEncodedTag::from(place, version));
}

void zoSwfObject::Remove(SwfTagList& tags, zoSwfMovie& movie)
{
    if (m_identifier < 0)
        return;
    tags.push_back(transform::FSEncodedTag::from(transform::FSRemoveObject(m_identifier, m_depth),
                                                 movie.GetRootSwfVersion()));
}

void zoSwfNoShape::Define(SwfTagList& tags, zoSwfMovie&, int)
{
    if (m_defined)
        return;
    tags.push_back(m_tag);
    m_defined = true;
}

void zoSwfNoShape::DefineAndPlace(SwfTagList& tags, zoSwfMovie& movie, int nesting)
{
    Define(tags, movie, nesting);
}

void DefineInFrame(SSwfFrame& frame, const zoSwfObjectPtr& object, int nesting)
{
    object->Define(frame.tags, *frame.movie, nesting);
}

void DefineAndPlaceInFrame(SSwfFrame& frame, const zoSwfObjectPtr& object, int nesting)
{
    object->DefineAndPlace(frame.tags, *frame.movie, nesting);
}

void RemoveInFrame(SSwfFrame& frame, const zoSwfObjectPtr& object)
{
    object->Remove(frame.tags, *frame.movie);
}
