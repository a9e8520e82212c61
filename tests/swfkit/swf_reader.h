// A small SWF reader for the tests, written apart from the writer: it parses
// the file layout and the bodies of the tags the writer makes into plain
// fields, so that every record can be checked from the bytes back.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace swfread {

struct ReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// MSB-first bit reader over little-endian SWF data.
class Bits {
public:
    Bits(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    explicit Bits(const std::vector<uint8_t>& v) : Bits(v.data(), v.size()) {}

    uint32_t ub(int n);
    int32_t sb(int n);
    void align() { if (bit_ % 8) bit_ += 8 - bit_ % 8; }
    uint32_t u8() { align(); return ub(8); }
    uint32_t u16();
    int32_t s16() { return static_cast<int16_t>(u16()); }
    uint32_t u32();
    int32_t s32() { return static_cast<int32_t>(u32()); }
    std::string str();
    std::vector<uint8_t> bytes(size_t n);
    size_t bytePos() const { return (bit_ + 7) / 8; }
    size_t remaining() const { return size_ - bytePos(); }

private:
    const uint8_t* data_;
    size_t size_;
    size_t bit_ = 0;
};

struct Rect {
    int nbits = 0;
    int xmin = 0, xmax = 0, ymin = 0, ymax = 0;
};

struct Matrix {
    bool hasScale = false, hasRotate = false;
    int scaleBits = 0, rotateBits = 0, translateBits = 0;
    int32_t scaleX = 65536, scaleY = 65536, skew0 = 0, skew1 = 0;  // 16.16
    int32_t tx = 0, ty = 0;
};

struct Cxform {
    bool hasAdd = false, hasMul = false;
    int nbits = 0;
    int mul[4] = {256, 256, 256, 256};  // 8.8
    int add[4] = {0, 0, 0, 0};
};

struct Color {
    int r = 0, g = 0, b = 0, a = 255;
};

Rect readRect(Bits& in);
Matrix readMatrix(Bits& in);
Cxform readCxformWithAlpha(Bits& in);

struct Tag {
    int code = 0;
    bool longHeader = false;
    std::vector<uint8_t> body;
};

struct Movie {
    std::string signature;
    int version = 0;
    uint32_t fileLength = 0;
    std::vector<uint8_t> uncompressed;  // the whole file as FWS would hold it
    Rect frame;
    int rateFraction = 0, rateWhole = 0;
    int frameCount = 0;
    std::vector<Tag> tags;  // without the End tag, which must close the file
};

// Parses a whole file; checks the file length, every tag length and the End tag.
Movie readMovie(const std::vector<uint8_t>& file);
// Parses a tag list that ends with End and fills the list; used for sprites.
std::vector<Tag> readTags(Bits& in);

struct ClipEvent {
    uint32_t flags = 0;
    uint32_t size = 0;
    int keyCode = -1;
    std::vector<uint8_t> actions;  // with the end flag
};

struct Blur {
    int32_t x = 0, y = 0;  // 16.16
    int passes = 0;
};

struct Place {
    bool hasEvents = false, hasClipDepth = false, hasName = false, hasRatio = false;
    bool hasCxform = false, hasMatrix = false, hasCharacter = false, move = false;
    int flags2 = 0;  // second flag byte of PlaceObject3
    int depth = 0, id = 0, ratio = 0, clipDepth = 0;
    Matrix matrix;
    Cxform cxform;
    std::string name;
    std::vector<Blur> filters;
    uint32_t allFlags = 0;
    std::vector<ClipEvent> events;
};

Place readPlace(const Tag& tag, int version);

struct Gradient {
    int ratio = 0;
    Color color;
};

struct Fill {
    int type = 0;
    Color color;
    Matrix matrix;
    std::vector<Gradient> gradients;
    int bitmapId = 0;
};

struct ShapeRecord {
    enum Kind { Style, Line, Curve } kind = Style;
    // style change
    bool newStyles = false, hasLine = false, hasFill1 = false, hasFill0 = false, hasMove = false;
    int moveBits = 0, moveX = 0, moveY = 0, fill0 = 0, fill1 = 0, line = 0;
    std::vector<Fill> fills;
    // edges
    int numBits = 0;  // the stored field plus 2
    bool general = false, vertical = false;
    int dx = 0, dy = 0, cx = 0, cy = 0, ax = 0, ay = 0;
};

struct Shape {
    int fillBits = 0, lineBits = 0;
    std::vector<ShapeRecord> records;
};

std::vector<Fill> readFills(Bits& in);
Shape readShapeRecords(Bits& in, int fillBits, int lineBits);

struct DefineShape {
    int id = 0;
    Rect bounds;
    std::vector<Fill> fills;
    int lineCount = 0;
    Shape shape;
};

DefineShape readDefineShape3(const Tag& tag);

struct Font {
    int id = 0;
    std::vector<uint16_t> offsets;
    std::vector<Shape> glyphs;
};
Font readDefineFont(const Tag& tag);

struct FontInfo {
    int id = 0;
    std::string name;
    int flags = 0;
    std::vector<int> codes;
};
FontInfo readDefineFontInfo(const Tag& tag);

struct TextRecord {
    bool hasFont = false, hasColor = false, hasX = false, hasY = false;
    int fontId = 0, x = 0, y = 0, height = 0;
    Color color;
    std::vector<std::pair<int, int>> glyphs;  // index, advance
};
struct Text {
    int id = 0;
    Rect bounds;
    Matrix matrix;
    int glyphBits = 0, advanceBits = 0;
    std::vector<TextRecord> records;
};
Text readDefineText2(const Tag& tag);

struct EditText {
    int id = 0;
    Rect bounds;
    int flags = 0;  // 16 flag bits, HasText in bit 15
    int fontId = -1, fontHeight = -1, maxLength = -1;
    Color color;
    std::string variable, text;
};
EditText readDefineEditText(const Tag& tag);

struct ButtonRecord {
    int states = 0, id = 0, layer = 0;
    Matrix matrix;
    Cxform cxform;
};
struct ButtonCondition {
    int size = 0;
    int code = 0;
    std::vector<uint8_t> actions;  // with the end flag
};
struct Button {
    int id = 0;
    bool menu = false;
    int actionOffset = 0;
    std::vector<ButtonRecord> records;
    std::vector<ButtonCondition> conditions;
};
Button readDefineButton2(const Tag& tag);

struct SoundFormat {
    int format = 0, rate = 0, size = 0, type = 0;  // the raw bit fields
};
SoundFormat readSoundFormat(Bits& in);

// One decoded action record; Push values as "s:text" or "i:number".
struct Action {
    int code = 0;
    std::vector<std::string> pushed;
};
// Decodes action records up to and including the end flag.
std::vector<Action> readActions(const std::vector<uint8_t>& bytes);

}  // namespace swfread
