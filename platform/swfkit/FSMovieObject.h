// Base of every tag the kit writes, and the one-call encoding of a tag with its
// record header.
#pragma once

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
};

using FSMovieObjectPtr = std::shared_ptr<FSMovieObject>;

// A tag encoded when it is made, for the many small tags a movie holds until
// it is written: the body's bytes instead of the fields they came from. Its
// bytes are those of one SWF version; writing it for another is refused.
class FSEncodedTag : public FSMovieObject {
public:
    FSEncodedTag(int type, bool definition, int version, std::vector<uint8_t> body)
        : type_(type), definition_(definition), version_(version), body_(std::move(body)) {}
    // The tag's body encoded now for the version.
    static std::shared_ptr<FSEncodedTag> from(const FSMovieObject& tag, int version);

    int version() const { return version_; }
    const std::vector<uint8_t>& body() const { return body_; }

    int type() const override { return type_; }
    bool isDefinition() const override { return definition_; }
    void encodeBody(FSCoder& out, int version) const override;

private:
    int type_;
    bool definition_;
    int version_;
    std::vector<uint8_t> body_;
};

// Writes the record header (short form for bodies below 63 bytes, long form
// otherwise) followed by the body.
void encodeTag(FSCoder& out, const FSMovieObject& tag, int version);
// Header and body of one tag as bytes.
std::vector<uint8_t> encodeTag(const FSMovieObject& tag, int version);

}  // namespace transform
