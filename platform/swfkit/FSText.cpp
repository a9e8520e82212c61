/*
 * Writes the bodies of the font, static text and text field tags into an FSCoder, field by field
 * in the order in which players read them. Sizes and presence flags come before the data they
 * describe, so the methods work these out first: glyphs are encoded into buffers to learn their
 * offsets, and text records are scanned for their widest values. Values that cannot be
 * represented, such as overlong names or glyph offsets, raise FSException, which may leave the
 * coder partly written.
 */
#include "platform/swfkit/FSText.h"

#include "platform/swfkit/FSCoder.h"
#include "platform/swfkit/FSException.h"

#include <algorithm>

namespace transform {

void FSDefineFont::encodeBody(FSCoder& out, int) const {
    out.writeU16(identifier_, "Font identifier");
    std::vector<std::vector<uint8_t>> shapes;
    shapes.reserve(glyphs_.size());
    for (const FSShape& glyph : glyphs_) {
        // Each glyph gets a coder of its own, because the offset table precedes the shapes and
        // needs their sizes.
        FSCoder g;
        g.writeBits(1, 4);  // fill index bits
        g.writeBits(0, 4);  // line index bits
        glyph.encodeRecords(g, 1, 0, 1, 0, false);
        shapes.push_back(g.take());
    }
    // Offsets count from the start of the offset table and are 16 bits wide.
    int64_t offset = int64_t(glyphs_.size()) * 2;
    // The first offset is the size of the table itself. Three glyphs of 10, 12 and 8 bytes get
    // offsets 6, 16 and 28. Only the starts are limited, so the last glyph may run beyond 64 kB.
    for (const std::vector<uint8_t>& s : shapes) {
        if (offset > 0xFFFF)
            throw FSException("The glyphs of a font do not fit in 64 kB");
        out.writeU16(offset, "Glyph offset");
        offset += int64_t(s.size());
    }
    for (const std::vector<uint8_t>& s : shapes)
        out.writeBytes(s);
}

void FSDefineFontInfo::encodeBody(FSCoder& out, int) const {
    out.writeU16(identifier_, "Font identifier");
    // The length field is one byte and counts UTF-8 bytes, not characters.
    if (name_.size() > 255)
        throw FSException("Font name is longer than 255 bytes");
    out.writeU8(int64_t(name_.size()), "Font name length");
    out.writeBytes(reinterpret_cast<const uint8_t*>(name_.data()), name_.size());
    // Reserved (2), SmallText, ShiftJIS, ANSI, Italic, Bold, WideCodes.
    out.writeBits(0, 5);
    out.writeBool(italic_);
    out.writeBool(bold_);
    out.writeBool(true);
    // No count is written, so the codes must match the font's glyphs in number and order.
    for (int code : codes_)
        out.writeU16(code, "Character code");
}

void FSDefineDeviceFont::encodeBody(FSCoder& out, int version) const {
    // The language code means something from SWF 6 on; before, it is reserved.
    const int kFirstVersionWithLanguage = 6;
    const int kLatinLanguage = 1;
    out.writeU16(identifier_, "Font identifier");
    if (name_.size() > 255)
        throw FSException("Font name is longer than 255 bytes");
    // HasLayout, ShiftJIS, SmallText, ANSI, WideOffsets, WideCodes, Italic, Bold.
    out.writeBits(0, 5);
    out.writeBool(true);
    out.writeBool(italic_);
    out.writeBool(bold_);
    out.writeU8(version >= kFirstVersionWithLanguage ? kLatinLanguage : 0, "Language code");
    out.writeU8(int64_t(name_.size()), "Font name length");
    out.writeBytes(reinterpret_cast<const uint8_t*>(name_.data()), name_.size());
    out.writeU16(0, "Glyph count");
}

void FSDefineText2::encodeBody(FSCoder& out, int) const {
    out.writeU16(identifier_, "Text identifier");
    bounds_.encode(out);
    matrix_.encode(out);
    // The two bit widths are written once for the whole tag, so they must fit the largest value in
    // any record.
    int glyphBits = 0, advanceBits = 0;
    for (const FSText& r : records_)
        for (const FSCharacter& c : r.characters()) {
            // Checked before the cast below, which would turn a negative index into a huge one.
            if (c.glyphIndex < 0)
                throw FSException("Negative glyph index");
            glyphBits = std::max(glyphBits, FSCoder::unsignedBits(static_cast<uint32_t>(c.glyphIndex)));
            advanceBits = std::max(advanceBits, FSCoder::signedBits(c.advance));
        }
    if (glyphBits > 32 || advanceBits > 32)
        throw FSException("Glyph field out of range");
    out.writeU8(glyphBits, "Glyph bits");
    out.writeU8(advanceBits, "Advance bits");

    // Writes glyphs [from, to) of a run as one text record. Font, colour and height go only into
    // the first record of a run; later ones leave their flags clear and keep those values.
    auto writeRecord = [&](const FSText& r, bool first, std::optional<int> x, size_t from, size_t to) {
        const bool hasY = r.offsetY().has_value();
        out.align();
        out.writeBits(1, 1);  // text record type
        out.writeBits(0, 3);
        out.writeBool(first);  // font
        out.writeBool(first);  // colour
        // The y flag comes before the x flag, yet the x value is written before the y value; the
        // format fixes both orders.
        out.writeBool(hasY);
        out.writeBool(x.has_value());
        if (first)
            out.writeU16(r.fontIdentifier(), "Font identifier");
        if (first)
            r.color().encodeRGBA(out);
        if (x)
            out.writeS16(*x, "Text x offset");
        if (hasY)
            out.writeS16(*r.offsetY(), "Text y offset");
        if (first)
            out.writeU16(r.height(), "Text height");
        out.writeU8(int64_t(to - from), "Glyph count");
        for (size_t i = from; i < to; ++i) {
            out.writeBits(static_cast<uint32_t>(r.characters()[i].glyphIndex), glyphBits);
            out.writeSignedBits(r.characters()[i].advance, advanceBits);
        }
        // Glyph entries are packed bits, so the record is padded to a whole byte before whatever
        // follows.
        out.align();
    };

    for (const FSText& r : records_) {
        const std::vector<FSCharacter>& chars = r.characters();
        int64_t x = r.offsetX().value_or(0);
        size_t from = 0;
        bool first = true;
        // The body runs at least once, so a run without glyphs still writes its font, colour and
        // offsets.
        do {
            // The glyph count is one byte. A run of 300 glyphs, each advancing 20, from x = 100
            // becomes records of 255 and 45, the second at 100 + 255 * 20 = 5200.
            const size_t to = std::min(chars.size(), from + 255);
            writeRecord(r, first, first ? r.offsetX() : std::optional<int>(static_cast<int>(x)), from, to);
            for (size_t i = from; i < to; ++i)
                x += chars[i].advance;
            // Offsets are signed 16-bit values. The test follows each piece, the last included, so
            // the end of the run must be in range too.
            if (x < -32768 || x > 32767)
                throw FSException("Text run is too long");
            from = to;
            first = false;
        } while (from < chars.size());
    }
    // A text record starts with a 1 bit, so a zero byte cannot be mistaken for another one.
    out.writeU8(0, "End of text records");
}

void FSDefineEditText::encodeBody(FSCoder& out, int) const {
    out.writeU16(identifier_, "Text field identifier");
    bounds_.encode(out);
    // These sixteen flags tell the player which optional fields follow, so each has_value() here
    // must match the test that guards its field below.
    out.writeBool(text_.has_value());
    out.writeBool(wordWrap_);
    out.writeBool(multiline_);
    out.writeBool(password_);
    out.writeBool(readOnly_);
    out.writeBool(color_.has_value());
    out.writeBool(maxLength_.has_value());
    out.writeBool(font_.has_value());
    out.writeBool(false);  // font class
    out.writeBool(autoSize_);
    out.writeBool(layout_.has_value());
    out.writeBool(noSelect_);
    out.writeBool(border_);
    out.writeBool(false);  // was static
    out.writeBool(html_);
    out.writeBool(outlines_);
    if (font_)
        out.writeU16(font_->first, "Font identifier");
    if (font_)
        out.writeU16(font_->second, "Font height");
    if (color_)
        color_->encodeRGBA(out);
    if (maxLength_)
        out.writeU16(*maxLength_, "Maximum length");
    // One flag covers all five layout values, which are written together. Only the leading is
    // signed.
    if (layout_) {
        out.writeU8(layout_->alignment, "Alignment");
        out.writeU16(layout_->leftMargin, "Left margin");
        out.writeU16(layout_->rightMargin, "Right margin");
        out.writeU16(layout_->indent, "Indent");
        out.writeS16(layout_->leading, "Leading");
    }
    // Has no flag and is written even when empty; the initial text, if set, comes after it.
    out.writeString(variable_, "Variable name");
    if (text_)
        out.writeString(*text_, "Initial text");
}

}  // namespace transform
