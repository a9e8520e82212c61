// Timeline and file control tags: frames, labels, background, file attributes,
// protection, placement and removal, and sprites.
#pragma once

#include "platform/swfkit/FSDatatypes.h"
#include "platform/swfkit/FSMovieObject.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace transform {

class FSShowFrame : public FSMovieObject {
public:
    int type() const override { return kShowFrameTag; }
    void encodeBody(FSCoder&, int) const override {}
};

class FSSetBackgroundColor : public FSMovieObject {
public:
    explicit FSSetBackgroundColor(const FSColor& color) : color_(color) {}
    const FSColor& color() const { return color_; }
    int type() const override { return kSetBackgroundColorTag; }
    void encodeBody(FSCoder& out, int version) const override;

private:
    FSColor color_;
};

class FSFrameLabel : public FSMovieObject {
public:
    explicit FSFrameLabel(std::string label) : label_(std::move(label)) {}
    const std::string& label() const { return label_; }
    int type() const override { return kFrameLabelTag; }
    void encodeBody(FSCoder& out, int version) const override;

private:
    std::string label_;
};

// Protect without a password: players refuse to import the movie into an editor.
class FSProtect : public FSMovieObject {
public:
    int type() const override { return kProtectTag; }
    void encodeBody(FSCoder&, int) const override {}
};

class FSFileAttributes : public FSMovieObject {
public:
    FSFileAttributes() = default;
    void setUseNetwork(bool on) { useNetwork_ = on; }
    void setHasMetadata(bool on) { hasMetadata_ = on; }
    bool useNetwork() const { return useNetwork_; }
    bool hasMetadata() const { return hasMetadata_; }
    int type() const override { return kFileAttributesTag; }
    void encodeBody(FSCoder& out, int version) const override;

private:
    bool useNetwork_ = false;
    bool hasMetadata_ = false;
};

class FSRemoveObject : public FSMovieObject {
public:
    FSRemoveObject(int identifier, int depth) : identifier_(identifier), depth_(depth) {}
    int identifier() const { return identifier_; }
    int depth() const { return depth_; }
    int type() const override { return kRemoveObjectTag; }
    void encodeBody(FSCoder& out, int version) const override;

private:
    int identifier_;
    int depth_;
};

// An event handler of a placed sprite. The flag values are the bits of the
// 32-bit ClipEventFlags field read as a little-endian number; below SWF 6 the
// field has 16 bits and the events above 0x8000 do not exist.
class FSClipEvent {
public:
    enum : int {
        Load = 0x01, EnterFrame = 0x02, Unload = 0x04, MouseMove = 0x08,
        MouseDown = 0x10, MouseUp = 0x20, KeyDown = 0x40, KeyUp = 0x80,
        Data = 0x100, Initialize = 0x200, Press = 0x400, Release = 0x800,
        ReleaseOutside = 0x1000, RollOver = 0x2000, RollOut = 0x4000, DragOver = 0x8000,
        DragOut = 0x10000, KeyPress = 0x20000, Construct = 0x40000,
    };

    FSClipEvent(int eventFlags, std::vector<uint8_t> actions)
        : FSClipEvent(eventFlags, 0, std::move(actions)) {}
    // The key code is written only when the flags hold KeyPress.
    FSClipEvent(int eventFlags, int keyCode, std::vector<uint8_t> actions)
        : flags_(eventFlags), keyCode_(keyCode), actions_(std::move(actions)) {}

    int eventFlags() const { return flags_; }
    int keyCode() const { return keyCode_; }
    const std::vector<uint8_t>& actions() const { return actions_; }

private:
    int flags_;
    int keyCode_;
    std::vector<uint8_t> actions_;  // without the end-of-actions flag
};

using FSClipEventPtr = std::shared_ptr<FSClipEvent>;

class FSFilter {
public:
    virtual ~FSFilter() = default;
    virtual void encode(FSCoder& out) const = 0;
};

class FSBlurFilter : public FSFilter {
public:
    FSBlurFilter(double blurX, double blurY, int passes)
        : blurX_(blurX), blurY_(blurY), passes_(passes) {}
    double blurX() const { return blurX_; }
    double blurY() const { return blurY_; }
    int passes() const { return passes_; }
    void encode(FSCoder& out) const override;

private:
    double blurX_, blurY_;
    int passes_;
};

using FSFilterPtr = std::shared_ptr<FSFilter>;

// PlaceObject2. New places a character at a free depth; Modify changes the one
// already there. Every optional field is written exactly when it was set.
class FSPlaceObject2 : public FSMovieObject {
public:
    enum Place { New, Modify };

    // New placement of the character `identifier`.
    FSPlaceObject2(int identifier, int depth);
    // Modification of whatever sits at `depth`.
    explicit FSPlaceObject2(int depth);
    // Either mode; the identifier is written for New only.
    FSPlaceObject2(Place place, int identifier, int depth);

    Place placeType() const { return place_; }
    int identifier() const { return identifier_; }
    int depth() const { return depth_; }

    void setTransform(const FSCoordTransform& matrix) { matrix_ = matrix; }
    void setColorTransform(const FSColorTransform& cxform) { cxform_ = cxform; }
    void setRatio(int ratio) { ratio_ = ratio; }  // 0..65535
    void setName(const std::string& name) { name_ = name; }  // empty: no name
    void setClipDepth(int depth) { clipDepth_ = depth; }  // 0: none
    void add(const FSClipEventPtr& event) { events_.push_back(event); }
    void setEvents(std::vector<FSClipEventPtr> events) { events_ = std::move(events); }

    const std::optional<FSCoordTransform>& transform() const { return matrix_; }
    const std::optional<FSColorTransform>& colorTransform() const { return cxform_; }
    const std::optional<int>& ratio() const { return ratio_; }
    const std::string& name() const { return name_; }
    int clipDepth() const { return clipDepth_; }
    const std::vector<FSClipEventPtr>& events() const { return events_; }

    int type() const override { return kPlaceObject2Tag; }
    void encodeBody(FSCoder& out, int version) const override;

protected:
    // Writes the fields shared by PlaceObject2 and 3; `filters` is null for
    // PlaceObject2, which has no second flag byte.
    void encodePlacement(FSCoder& out, int version, const std::vector<FSFilterPtr>* filters) const;

    Place place_;
    int identifier_;
    int depth_;
    std::optional<FSCoordTransform> matrix_;
    std::optional<FSColorTransform> cxform_;
    std::optional<int> ratio_;
    std::string name_;
    int clipDepth_ = 0;
    std::vector<FSClipEventPtr> events_;
};

// PlaceObject3: PlaceObject2 with a surface filter list (written when not empty).
class FSPlaceObject3 : public FSPlaceObject2 {
public:
    using FSPlaceObject2::FSPlaceObject2;

    void add(const FSFilterPtr& filter) { filters_.push_back(filter); }
    using FSPlaceObject2::add;
    const std::vector<FSFilterPtr>& filters() const { return filters_; }

    int type() const override { return kPlaceObject3Tag; }
    void encodeBody(FSCoder& out, int version) const override;

private:
    std::vector<FSFilterPtr> filters_;
};

// DefineSprite: a character with a timeline of its own. FrameCount is the number
// of ShowFrame tags among the control tags; the encoder closes the list with End.
class FSDefineMovieClip : public FSMovieObject {
public:
    FSDefineMovieClip(int identifier, std::vector<FSMovieObjectPtr> objects = {})
        : identifier_(identifier), objects_(std::move(objects)) {}
    void add(const FSMovieObjectPtr& object) { objects_.push_back(object); }
    int identifier() const { return identifier_; }
    const std::vector<FSMovieObjectPtr>& objects() const { return objects_; }
    int frameCount() const;

    int type() const override { return kDefineMovieClipTag; }
    bool isDefinition() const override { return true; }
    void encodeBody(FSCoder& out, int version) const override;

private:
    int identifier_;
    std::vector<FSMovieObjectPtr> objects_;
};

// Count of ShowFrame tags in a tag list.
int countFrames(const std::vector<FSMovieObjectPtr>& objects);
// Writes a tag list followed by the End tag.
void encodeTagList(FSCoder& out, const std::vector<FSMovieObjectPtr>& objects, int version);

}  // namespace transform
