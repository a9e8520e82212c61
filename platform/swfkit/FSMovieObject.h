// Base of every tag the kit writes, and the one-call encoding of a tag with its
// record header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace transform {

class FSCoder;

// SWF tag codes used by the kit.
enum FSTagType : int {
    kEndTag = 0,
    kShowFrameTag = 1,
    kDefineShapeTag = 2,
    kPlaceObjectTag = 4,
    kRemoveObjectTag = 5,
    kSetBackgroundColorTag = 9,
    kDefineFontTag = 10,
    kDoActionTag = 12,
    kDefineFontInfoTag = 13,
    kDefineSoundTag = 14,
    kStartSoundTag = 15,
    kSoundStreamHeadTag = 18,
    kSoundStreamBlockTag = 19,
    kDefineBitsJPEG2Tag = 21,
    kProtectTag = 24,
    kPlaceObject2Tag = 26,
    kDefineShape3Tag = 32,
    kDefineText2Tag = 33,
    kDefineBitsJPEG3Tag = 35,
    kDefineEditTextTag = 37,
    kDefineMovieClipTag = 39,
    kFrameLabelTag = 43,
    kDefineFont2Tag = 48,
    kDefineVideoStreamTag = 60,
    kVideoFrameTag = 61,
    kFileAttributesTag = 69,
    kPlaceObject3Tag = 70,
    kDefineButton2Tag = 34,
};

class FSMovieObject {
public:
    virtual ~FSMovieObject() = default;

    virtual int type() const = 0;
    // True for character definitions (shapes, bitmaps, fonts, texts, sprites,
    // buttons, sounds, videos) and for DefineFontInfo, which travels with its font:
    // these are the tags a sprite hands up to the timeline that holds it.
    virtual bool isDefinition() const { return false; }
    // Writes the tag body (without its record header) for the given SWF version.
    virtual void encodeBody(FSCoder& out, int version) const = 0;
    // At least the bytes the tag takes with its header when that is known
    // before encoding it, else 0; writers reserve their room from it.
    virtual size_t encodedSizeHint() const { return 0; }
    // Writes the record header and the body at once when the body is known
    // before it is written, and answers true; false, nothing written, else.
    virtual bool encodeWithHeader(FSCoder&, int) const { return false; }
};

using FSMovieObjectPtr = std::shared_ptr<FSMovieObject>;

// A tag encoded when it is made, for the many small tags a movie holds until
// it is written: the body's bytes instead of the fields they came from. Its
// bytes are those of one SWF version; writing it for another is refused.
class FSEncodedTag : public FSMovieObject {
public:
    // Bodies up to this size are kept inside the tag, so that the many small
    // placements and removals take one allocation each.
    static const size_t kInlineBytes = 48;

    FSEncodedTag(int type, bool definition, int version, const uint8_t* body, size_t size);
    FSEncodedTag(int type, bool definition, int version, const std::vector<uint8_t>& body)
        : FSEncodedTag(type, definition, version, body.data(), body.size()) {}
    FSEncodedTag(const FSEncodedTag&) = delete;
    FSEncodedTag& operator=(const FSEncodedTag&) = delete;
    // The tag's body encoded now for the version.
    static std::shared_ptr<FSEncodedTag> from(const FSMovieObject& tag, int version);

    int version() const { return version_; }
    const uint8_t* bodyData() const { return size_ <= kInlineBytes ? inline_ : large_.data(); }
    size_t bodySize() const { return size_; }

    int type() const override { return type_; }
    bool isDefinition() const override { return definition_; }
    void encodeBody(FSCoder& out, int version) const override;
    size_t encodedSizeHint() const override;
    bool encodeWithHeader(FSCoder& out, int version) const override;

private:
    void checkVersion(int version) const;

    int type_;
    bool definition_;
    int version_;
    size_t size_;
    uint8_t inline_[kInlineBytes];
    std::vector<uint8_t> large_;
};

// Writes the record header (short form for bodies below 63 bytes, long form
// otherwise) followed by the body.
void encodeTag(FSCoder& out, const FSMovieObject& tag, int version);
// Header and body of one tag as bytes.
std::vector<uint8_t> encodeTag(const FSMovieObject& tag, int version);

}  // namespace transform
