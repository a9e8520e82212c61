// Fonts and texts: DefineFont with DefineFontInfo, static text (DefineText2)
// and text fields (DefineEditText).
#pragma once

#include "platform/swfkit/FSDatatypes.h"
#include "platform/swfkit/FSMovieObject.h"
#include "platform/swfkit/FSShapes.h"

#include <optional>
#include <string>
#include <vector>

namespace transform {

// DefineFont: glyph outlines, each written with one fill index bit and no line bits.
class FSDefineFont : public FSMovieObject {
public:
    explicit FSDefineFont(int identifier, std::vector<FSShape> glyphs = {})
        : identifier_(identifier), glyphs_(std::move(glyphs)) {}
    void add(const FSShape& glyph) { glyphs_.push_back(glyph); }
    int identifier() const { return identifier_; }
    const std::vector<FSShape>& glyphs() const { return glyphs_; }
    int type() const override { return kDefineFontTag; }
    bool isDefinition() const override { return true; }
    void encodeBody(FSCoder& out, int version) const override;

private:
    int identifier_;
    std::vector<FSShape> glyphs_;
};

// DefineFontInfo with wide (16-bit) character codes, one per glyph of the font.
class FSDefineFontInfo : public FSMovieObject {
public:
    FSDefineFontInfo(int identifier, std::string utf8Name, bool bold, bool italic,
                     std::vector<int> codes = {})
        : identifier_(identifier), name_(std::move(utf8Name)), bold_(bold), italic_(italic),
          codes_(std::move(codes)) {}
    void addCode(int code) { codes_.push_back(code); }
    int identifier() const { return identifier_; }
    const std::string& name() const { return name_; }
    bool isBold() const { return bold_; }
    bool isItalic() const { return italic_; }
    const std::vector<int>& codes() const { return codes_; }
    int type() const override { return kDefineFontInfoTag; }
    // Belongs with its font wherever the font goes.
    bool isDefinition() const override { return true; }
    void encodeBody(FSCoder& out, int version) const override;

private:
    int identifier_;
    std::string name_;
    bool bold_, italic_;
    std::vector<int> codes_;
};

// A device font: a DefineFont2 that names the font and holds no glyphs,
// which tells the player to draw the text with a font of its own system.
// It ends after its glyph count, as players read it.
class FSDefineDeviceFont : public FSMovieObject {
public:
    FSDefineDeviceFont(int identifier, std::string utf8Name, bool bold, bool italic)
        : identifier_(identifier), name_(std::move(utf8Name)), bold_(bold), italic_(italic) {}
    int identifier() const { return identifier_; }
    const std::string& name() const { return name_; }
    int type() const override { return kDefineFont2Tag; }
    bool isDefinition() const override { return true; }
    void encodeBody(FSCoder& out, int version) const override;

private:
    int identifier_;
    std::string name_;
    bool bold_, italic_;
};

// A glyph of a text record: its index in the font and the advance in twips.
struct FSCharacter {
    int glyphIndex = 0;
    int advance = 0;
    FSCharacter(int index, int adv) : glyphIndex(index), advance(adv) {}
};

// A text record: one run of glyphs in one font, height and colour.
class FSText {
public:
    FSText(int fontIdentifier, const FSColor& color, int height, std::vector<FSCharacter> characters = {})
        : font_(fontIdentifier), color_(color), height_(height), characters_(std::move(characters)) {}
    void add(const FSCharacter& c) { characters_.push_back(c); }
    void setOffset(int x, int y) { x_ = x; y_ = y; }

    int fontIdentifier() const { return font_; }
    const FSColor& color() const { return color_; }
    int height() const { return height_; }
    const std::optional<int>& offsetX() const { return x_; }
    const std::optional<int>& offsetY() const { return y_; }
    const std::vector<FSCharacter>& characters() const { return characters_; }

private:
    int font_;
    FSColor color_;
    int height_;
    std::optional<int> x_, y_;
    std::vector<FSCharacter> characters_;
};

// DefineText2. A record of more than 255 glyphs is written as several records,
// each continuing at the x offset where the one before ended.
class FSDefineText2 : public FSMovieObject {
public:
    FSDefineText2(int identifier, const FSBounds& bounds, const FSCoordTransform& matrix,
                  std::vector<FSText> records)
        : identifier_(identifier), bounds_(bounds), matrix_(matrix), records_(std::move(records)) {}
    int identifier() const { return identifier_; }
    const FSBounds& bounds() const { return bounds_; }
    const FSCoordTransform& transform() const { return matrix_; }
    const std::vector<FSText>& records() const { return records_; }
    int type() const override { return kDefineText2Tag; }
    bool isDefinition() const override { return true; }
    void encodeBody(FSCoder& out, int version) const override;

private:
    int identifier_;
    FSBounds bounds_;
    FSCoordTransform matrix_;
    std::vector<FSText> records_;
};

// DefineEditText. The font, colour, maximum length, layout and initial text are
// written when set; the boolean flags as given.
class FSDefineEditText : public FSMovieObject {
public:
    FSDefineEditText(int identifier, const FSBounds& bounds, std::string variableName)
        : identifier_(identifier), bounds_(bounds), variable_(std::move(variableName)) {}

    struct Layout {
        int alignment = 0;  // 0 left, 1 right, 2 centre, 3 justify
        int leftMargin = 0, rightMargin = 0, indent = 0, leading = 0;
    };

    void setFont(int fontIdentifier, int height) { font_ = std::make_pair(fontIdentifier, height); }
    void setColor(const FSColor& color) { color_ = color; }
    void setMaxLength(int length) { maxLength_ = length; }
    void setLayout(const Layout& layout) { layout_ = layout; }
    void setInitialText(const std::string& text) { text_ = text; }
    void setWordWrapped(bool on) { wordWrap_ = on; }
    void setMultiline(bool on) { multiline_ = on; }
    void setPassword(bool on) { password_ = on; }
    void setReadOnly(bool on) { readOnly_ = on; }
    void setAutoSize(bool on) { autoSize_ = on; }
    void setSelectable(bool on) { noSelect_ = !on; }
    void setBordered(bool on) { border_ = on; }
    void setHtml(bool on) { html_ = on; }
    void setEmbedded(bool on) { outlines_ = on; }

    int identifier() const { return identifier_; }
    const FSBounds& bounds() const { return bounds_; }
    const std::string& variableName() const { return variable_; }

    int type() const override { return kDefineEditTextTag; }
    bool isDefinition() const override { return true; }
    void encodeBody(FSCoder& out, int version) const override;

private:
    int identifier_;
    FSBounds bounds_;
    std::string variable_;
    std::optional<std::pair<int, int>> font_;
    std::optional<FSColor> color_;
    std::optional<int> maxLength_;
    std::optional<Layout> layout_;
    std::optional<std::string> text_;
    bool wordWrap_ = false, multiline_ = false, password_ = false, readOnly_ = false;
    bool autoSize_ = false, noSelect_ = false, border_ = false, html_ = false, outlines_ = false;
};

}  // namespace transform
