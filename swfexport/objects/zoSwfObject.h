// Export objects: everything that ends up in a published movie writes its
// definition tags once per movie and places, modifies and removes itself on the
// display list of a frame. The base holds the placement state all kinds share.
#pragma once

#include "platform/swfkit/FSButtons.h"
#include "platform/swfkit/FSControlTags.h"
#include "platform/swfkit/FSDatatypes.h"
#include "swfexport/objects/zoSwfMovie.h"

#include <wx/string.h>

#include <memory>
#include <string>
#include <vector>

// Blur of a placed object (SWF 8 and later).
struct SBlurSettings
{
    bool on = false;
    double x = 0.0;
    double y = 0.0;
    int passes = 2;
};

class zoSwfBitmap;
class zoSwfDynamicText;
class zoSwfMovieClip;
class zoSwfOneFrameClip;
class zoSwfShape;
class zoSwfVideo;

class zoSwfObject
{
public:
    // The highest depth of a movie's display list.
    static constexpr int kMaxDepth = 0xFFFF;

    zoSwfObject();
    virtual ~zoSwfObject();
    zoSwfObject(const zoSwfObject&) = delete;
    zoSwfObject& operator=(const zoSwfObject&) = delete;

    // Back to the state before the first Define: the next Define writes the
    // definition again under a new identifier.
    virtual bool Reset();
    // Depths run 1 to 65535; anything else throws transform::FSException.
    virtual void SetDepth(int depth);
    // 0 (no mask) to 65535; anything else throws transform::FSException.
    virtual void SetClipDepth(int depth);
    // Writes the definition tags into the frame once per movie.
    virtual void Define(SwfTagList& tags, zoSwfMovie& movie, int nesting) = 0;
    // Define, then Place unless the object is placed by someone else.
    virtual void DefineAndPlace(SwfTagList& tags, zoSwfMovie& movie, int nesting) = 0;
    virtual void Remove(SwfTagList& tags, zoSwfMovie& movie);
    virtual bool HasColorTransform() const;
    virtual void GetColorTransform(transform::FSColorTransform& transform) const;
    virtual bool HasName() const;
    // The instance name as 7-bit text: characters above 127 become "_".
    virtual std::string GetNameString() const;
    virtual void Place(SwfTagList& tags, zoSwfMovie& movie);
    // The object as a one-frame clip, or null: asked for every pair of
    // states the timelines compare, so answered without a cast.
    virtual const zoSwfOneFrameClip* AsOneFrameClip() const { return nullptr; }
    // The object as one of the kinds the publisher treats apart, or null;
    // asked for every state of every frame, so answered without a cast.
    virtual zoSwfShape* AsShape() { return nullptr; }
    virtual const zoSwfShape* AsShape() const { return nullptr; }
    virtual zoSwfVideo* AsVideo() { return nullptr; }
    virtual const zoSwfVideo* AsVideo() const { return nullptr; }
    virtual const zoSwfMovieClip* AsMovieClip() const { return nullptr; }
    virtual const zoSwfDynamicText* AsDynamicText() const { return nullptr; }
    virtual zoSwfBitmap* AsBitmap() { return nullptr; }

    int GetDepth() const { return m_depth; }
    int GetClipDepth() const { return m_clipDepth; }
    int GetIdentifier() const { return m_identifier; }
    bool IsDefined() const { return m_defined; }
    bool IsNoPlace() const { return m_noPlace; }
    void SetNoPlace(bool noPlace) { m_noPlace = noPlace; }
    bool IsPlacedBefore() const { return m_placedBefore; }
    void SetPlacedBefore(bool placedBefore) { m_placedBefore = placedBefore; }
    const SBlurSettings& GetBlur() const { return m_blur; }
    void SetBlur(const SBlurSettings& blur) { m_blur = blur; }
    const wxString& GetInstanceName() const { return m_instanceName; }
    void SetInstanceName(const wxString& name) { m_instanceName = name; }
    const transform::FSCoordTransform& GetMatrix() const { return m_matrix; }
    void SetMatrix(const transform::FSCoordTransform& matrix) { m_matrix = matrix; }
    // The ratio of an ordinary placement is -1; videos set their frame number.
    void SetRatio(int ratio);
    bool HasRatio() const { return m_hasRatio; }

    std::vector<transform::FSClipEventPtr>& GetClipEvents() { return m_clipEvents; }
    std::vector<transform::FSButtonEventPtr>& GetButtonEvents() { return m_buttonEvents; }

protected:
    // Takes the next identifier of the root movie; Define calls it once.
    int AssignIdentifier(zoSwfMovie& movie);
    // The colour transform of a placement: the identity unless the kind has one.
    transform::FSColorTransform PlacementColour() const;
    // A PlaceObject3 of the object's state, without a filter list.
    std::shared_ptr<transform::FSPlaceObject3> MakePlaceObject3() const;

    int m_depth = 1;
    int m_clipDepth = 0;
    bool m_defined = false;
    bool m_noPlace = false;
    bool m_placedBefore = false;
    SBlurSettings m_blur;
    wxString m_instanceName;
    transform::FSCoordTransform m_matrix;
    int m_identifier = -1;
    int m_ratio = -1;
    bool m_hasRatio = false;
    std::vector<transform::FSClipEventPtr> m_clipEvents;
    std::vector<transform::FSButtonEventPtr> m_buttonEvents;
};

using zoSwfObjectPtr = std::shared_ptr<zoSwfObject>;

// A ready-made tag (frame label, script, protection, ...) written once per movie.
class zoSwfNoShape : public zoSwfObject
{
public:
    explicit zoSwfNoShape(transform::FSMovieObjectPtr tag) : m_tag(std::move(tag)) {}

    void Define(SwfTagList& tags, zoSwfMovie& movie, int nesting) override;
    void DefineAndPlace(SwfTagList& tags, zoSwfMovie& movie, int nesting) override;

    const transform::FSMovieObjectPtr& GetTag() const { return m_tag; }

private:
    transform::FSMovieObjectPtr m_tag;
};

// The text as 7-bit text: characters above 127 become "_".
std::string ToSevenBitText(const wxString& text);

// The object's Define, DefineAndPlace or Remove with the frame's tags and owner.
void DefineInFrame(SSwfFrame& frame, const zoSwfObjectPtr& object, int nesting);
void DefineAndPlaceInFrame(SSwfFrame& frame, const zoSwfObjectPtr& object, int nesting);
void RemoveInFrame(SSwfFrame& frame, const zoSwfObjectPtr& object);
