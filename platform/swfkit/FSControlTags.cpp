/*
 * Writes the bodies of the timeline and file control tags into an FSCoder, field by field. Both
 * placement tags go through encodePlacement, which announces the optional fields in flag bits
 * before it writes them. A sprite body carries a tag list of its own, which encodeTagList hands
 * object by object to encodeTag and then closes. Loose bits are grouped so that they fill whole
 * bytes before a whole field follows.
 */
#include "platform/swfkit/FSControlTags.h"

#include "platform/swfkit/FSCoder.h"
#include "platform/swfkit/FSException.h"

#include <cmath>

namespace transform {

void FSSetBackgroundColor::encodeBody(FSCoder& out, int) const { color_.encodeRGB(out); }

void FSFrameLabel::encodeBody(FSCoder& out, int) const { out.writeString(label_, "Frame label"); }

void FSFileAttributes::encodeBody(FSCoder& out, int) const {
    // Bits from the top: reserved, UseDirectBlit, UseGPU, HasMetadata,
    // ActionScript3, two reserved, UseNetwork; then 24 reserved bits.
    out.writeBits(0, 3);
    out.writeBool(hasMetadata_);
    // ActionScript3 falls within these three zero bits. With both settable flags on, the first
    // byte is 0x11.
    out.writeBits(0, 3);
    out.writeBool(useNetwork_);
    out.writeBits(0, 24);
}

// The identifier comes before the depth here, the reverse of the order in encodePlacement.
void FSRemoveObject::encodeBody(FSCoder& out, int) const {
    out.writeU16(identifier_, "Character identifier");
    out.writeU16(depth_, "Depth");
}

void FSBlurFilter::encode(FSCoder& out) const {
    auto fixed = [](double v) {
        const double scaled = std::round(v * 65536.0);
        // The finite test comes before the cast, as NaN has no integer value. An amount of 4.5
        // becomes 294912 in 16.16 fixed point, and 32768 is the first whole number refused.
        if (!std::isfinite(scaled) || scaled < 0 || scaled > double(INT32_MAX))
            throw FSException("Blur amount out of range");
        return static_cast<int64_t>(scaled);
    };
    if (passes_ < 0 || passes_ > 31)
        throw FSException("Blur passes " + std::to_string(passes_) + " does not fit in 5 bits");
    out.writeU8(1, "Filter identifier");
    out.writeS32(fixed(blurX_), "Blur x");
    out.writeS32(fixed(blurY_), "Blur y");
    out.writeBits(static_cast<uint32_t>(passes_), 5);
    out.writeBits(0, 3);
}

FSPlaceObject2::FSPlaceObject2(int identifier, int depth) : FSPlaceObject2(New, identifier, depth) {}

// The identifier 0 is a filler, as encodePlacement leaves the field out for Modify.
FSPlaceObject2::FSPlaceObject2(int depth) : FSPlaceObject2(Modify, 0, depth) {}

FSPlaceObject2::FSPlaceObject2(Place place, int identifier, int depth)
    : place_(place), identifier_(identifier), depth_(depth) {}

namespace {

// Goes through the list twice, because the union of all flags has to stand before the first event.
// An event without flags is refused, since zero flags mark the end of the list. The pointers must
// not be null.
void encodeClipEvents(FSCoder& out, int version, const std::vector<FSClipEventPtr>& events) {
    // Below SWF 6 the event flag fields are 16 bits wide.
    const bool wide = version >= 6;
    const int64_t limit = wide ? 0xFFFFFFFFll : 0xFFFFll;
    int64_t all = 0;
    for (const FSClipEventPtr& e : events) {
        const int64_t flags = static_cast<uint32_t>(e->eventFlags());
        if (flags == 0)
            throw FSException("A clip event has no event flags");
        if (flags > limit)
            throw FSException("Clip event flags " + std::to_string(flags) +
                              " need SWF 6 or later (this movie is SWF " + std::to_string(version) + ")");
        all |= flags;
    }
    auto writeFlags = [&](int64_t flags) {
        if (wide)
            out.writeU32(flags, "Clip event flags");
        else
            out.writeU16(flags, "Clip event flags");
    };
    out.writeU16(0, "Reserved");
    writeFlags(all);
    for (const FSClipEventPtr& e : events) {
        const int64_t flags = static_cast<uint32_t>(e->eventFlags());
        const bool hasKey = (flags & FSClipEvent::KeyPress) != 0;
        writeFlags(flags);
        // The size takes in the key code and the end byte: 10 action bytes with KeyPress give 12,
        // without it 11.
        out.writeU32(int64_t(e->actions().size()) + 1 + (hasKey ? 1 : 0), "Clip action size");
        if (hasKey)
            out.writeU8(e->keyCode(), "Key code");
        out.writeBytes(e->actions());
        out.writeU8(0, "End of actions");
    }
    // The end marker has the same width as the flags, two bytes below SWF 6 and four from there
    // on.
    writeFlags(0);
}

}  // namespace

void FSPlaceObject2::encodePlacement(FSCoder& out, int version,
                                     const std::vector<FSFilterPtr>* filters) const {
    const bool hasCharacter = place_ == New;
    const bool hasEvents = !events_.empty();
    // These eight flags fill one byte. Each condition must match the one that guards its field
    // below, or a reader would lose its place in the tag. The fields follow in the reverse order
    // of their flags.
    out.writeBool(hasEvents);
    out.writeBool(clipDepth_ != 0);
    out.writeBool(!name_.empty());
    out.writeBool(ratio_.has_value());
    out.writeBool(cxform_.has_value());
    out.writeBool(matrix_.has_value());
    out.writeBool(hasCharacter);
    out.writeBool(place_ == Modify);
    if (filters) {
        // Reserved, HasImage, HasClassName, HasCacheAsBitmap, HasBlendMode, HasFilterList.
        out.writeBits(0, 7);
        out.writeBool(!filters->empty());
    }
    out.writeU16(depth_, "Depth");
    if (hasCharacter)
        out.writeU16(identifier_, "Character identifier");
    if (matrix_)
        matrix_->encode(out);
    if (cxform_)
        cxform_->encodeWithAlpha(out);
    if (ratio_)
        out.writeU16(*ratio_, "Ratio");
    if (!name_.empty())
        out.writeString(name_, "Instance name");
    if (clipDepth_ != 0)
        out.writeU16(clipDepth_, "Clip depth");
    if (filters && !filters->empty()) {
        out.writeU8(int64_t(filters->size()), "Filter count");
        for (const FSFilterPtr& f : *filters)
            f->encode(out);
    }
    if (hasEvents)
        encodeClipEvents(out, version, events_);
}

void FSPlaceObject2::encodeBody(FSCoder& out, int version) const { encodePlacement(out, version, nullptr); }

// An empty filter list still costs the second flag byte, with its lowest bit clear.
void FSPlaceObject3::encodeBody(FSCoder& out, int version) const { encodePlacement(out, version, &filters_); }

// Looks at the top level only: a sprite in the list adds nothing, however many frames it holds
// itself.
int countFrames(const std::vector<FSMovieObjectPtr>& objects) {
    int frames = 0;
    for (const FSMovieObjectPtr& o : objects)
        if (o && o->type() == kShowFrameTag)
            ++frames;
    return frames;
}

void encodeTagList(FSCoder& out, const std::vector<FSMovieObjectPtr>& objects, int version) {
    for (const FSMovieObjectPtr& o : objects)
        if (o)
            encodeTag(out, *o, version);
    // Type 0 and length 0 share one 16-bit tag header, which is therefore zero.
    out.writeU16(0, "End tag");
}

int FSDefineMovieClip::frameCount() const { return countFrames(objects_); }

void FSDefineMovieClip::encodeBody(FSCoder& out, int version) const {
    out.writeU16(identifier_, "Sprite identifier");
    // The count stands before the tags, so it takes a separate pass over objects_.
    out.writeU16(frameCount(), "Sprite frame count");
    encodeTagList(out, objects_, version);
}

}  // namespace transform
