/*
 * Turns SWF bytes into plain structs through one bit cursor, Bits, whose range checks turn reads
 * past the end into ReadError. readMovie checks the header, inflates the body if needed and has
 * readTags cut it into tags that own copies of their bytes. The tag readers then open a fresh Bits
 * on a tag body and read fields strictly in stored order, sharing the helpers for rectangles,
 * matrices, colour transforms, fills and shape records. Since fields have no markers, one misread
 * width shifts what follows, so most tag readers end by demanding that no bytes remain.
 */
#include "tests/swfkit/swf_reader.h"

#include <zlib.h>

namespace swfread {

// Collects n bits, highest first, from the current bit without aligning. For the byte 0xB4
// (10110100), ub(3) gives 101 = 5 and a following ub(5) gives 10100 = 20. A width of 0 returns 0
// and moves nothing, which fields with a stored width of 0 rely on.
uint32_t Bits::ub(int n) {
    if (n < 0 || n > 32)
        throw ReadError("bad bit count");
    // Checked before the loop, so a failed read leaves the cursor where it was. It also keeps bit_
    // within size_ * 8, without which remaining() would wrap around.
    if (bit_ + size_t(n) > size_ * 8)
        throw ReadError("read past the end");
    uint32_t v = 0;
    for (int i = 0; i < n; ++i, ++bit_)
        v = (v << 1) | ((data_[bit_ / 8] >> (7 - bit_ % 8)) & 1u);
    return v;
}

int32_t Bits::sb(int n) {
    // A zero width has no sign bit, and the shift by n - 1 below would be undefined.
    if (n == 0)
        return 0;
    const uint32_t v = ub(n);
    // Extends the sign by setting the bits above the field. With n = 5 and bits 11101, v is 29,
    // bit 16 is set, and 29 | ~31 gives -3. At n = 32 the cast alone is enough, and 1u << 32 would
    // be undefined.
    if (n < 32 && (v & (1u << (n - 1))))
        return static_cast<int32_t>(v | ~((1u << n) - 1));
    return static_cast<int32_t>(v);
}

uint32_t Bits::u16() {
    // The low byte needs its own statement because the operands of | have no fixed evaluation
    // order. Bytes 34 12 (hex) give 0x1234.
    const uint32_t lo = u8();
    return lo | (u8() << 8);
}

uint32_t Bits::u32() {
    const uint32_t lo = u16();
    return lo | (u16() << 16);
}

// Consumes the terminating zero but leaves it out of the result. A string without one runs on
// until u8() throws.
std::string Bits::str() {
    std::string s;
    for (;;) {
        const char c = static_cast<char>(u8());
        if (c == 0)
            return s;
        s += c;
    }
}

std::vector<uint8_t> Bits::bytes(size_t n) {
    // Skips the rest of a partly read byte first, so that the copy starts on a byte boundary. This
    // happens even when n is 0.
    align();
    if (n > remaining())
        throw ReadError("bytes past the end");
    const size_t at = bytePos();
    bit_ += n * 8;
    return std::vector<uint8_t>(data_ + at, data_ + at + n);
}

// Four signed values share one width, and padding fills the last byte. With nbits = 15 that is 5 +
// 4 * 15 = 65 bits, so the record takes 9 bytes.
Rect readRect(Bits& in) {
    in.align();
    Rect r;
    r.nbits = int(in.ub(5));
    r.xmin = in.sb(r.nbits);
    r.xmax = in.sb(r.nbits);
    r.ymin = in.sb(r.nbits);
    r.ymax = in.sb(r.nbits);
    in.align();
    return r;
}

// Scale and rotate parts may be absent, and then the defaults of Matrix stand: 65536 is 1.0 in
// 16.16. The translate width is stored in either case, though it may be 0. The closing align()
// lets the next field start on a whole byte.
Matrix readMatrix(Bits& in) {
    in.align();
    Matrix m;
    m.hasScale = in.ub(1);
    if (m.hasScale) {
        m.scaleBits = int(in.ub(5));
        m.scaleX = in.sb(m.scaleBits);
        m.scaleY = in.sb(m.scaleBits);
    }
    m.hasRotate = in.ub(1);
    if (m.hasRotate) {
        m.rotateBits = int(in.ub(5));
        m.skew0 = in.sb(m.rotateBits);
        m.skew1 = in.sb(m.rotateBits);
    }
    m.translateBits = int(in.ub(5));
    m.tx = in.sb(m.translateBits);
    m.ty = in.sb(m.translateBits);
    in.align();
    return m;
}

Cxform readCxformWithAlpha(Bits& in) {
    in.align();
    Cxform c;
    c.hasAdd = in.ub(1);
    c.hasMul = in.ub(1);
    c.nbits = int(in.ub(4));
    // The multiply terms are stored before the add terms, although their flags come in the
    // opposite order.
    if (c.hasMul)
        for (int& v : c.mul)
            v = in.sb(c.nbits);
    if (c.hasAdd)
        for (int& v : c.add)
            v = in.sb(c.nbits);
    in.align();
    return c;
}

static Color readRGBA(Bits& in) {
    Color c;
    c.r = int(in.u8());
    c.g = int(in.u8());
    c.b = int(in.u8());
    c.a = int(in.u8());
    return c;
}

// Consumes the End tag without returning it and leaves the cursor just behind it. Whether more
// bytes may follow is for the caller to decide.
std::vector<Tag> readTags(Bits& in) {
    std::vector<Tag> tags;
    for (;;) {
        if (in.remaining() < 2)
            throw ReadError("tag list without End");
        const uint32_t header = in.u16();
        Tag t;
        // The upper 10 bits hold the code and the lower 6 the length: 0x0243 is code 9 with 3
        // bytes of body.
        t.code = int(header >> 6);
        uint32_t length = header & 0x3F;
        // 0x3F is not a length but says that a 32-bit length follows. longHeader records the form
        // used, since a short body may be stored this way too.
        if (length == 0x3F) {
            t.longHeader = true;
            length = in.u32();
        }
        // bytes() would reject this as well, but here the message can name the tag.
        if (length > in.remaining())
            throw ReadError("tag " + std::to_string(t.code) + " longer than the data");
        t.body = in.bytes(length);
        if (t.code == 0) {
            if (length != 0)
                throw ReadError("End tag with a body");
            return tags;
        }
        tags.push_back(std::move(t));
    }
}

Movie readMovie(const std::vector<uint8_t>& file) {
    if (file.size() < 8)
        throw ReadError("file too short");
    Movie m;
    m.signature.assign(file.begin(), file.begin() + 3);
    m.version = file[3];
    // The casts come before the shifts, as a byte would otherwise be promoted to int and a shift
    // by 24 could reach its sign bit.
    m.fileLength = uint32_t(file[4]) | uint32_t(file[5]) << 8 | uint32_t(file[6]) << 16 | uint32_t(file[7]) << 24;
    if (m.signature == "FWS") {
        m.uncompressed = file;
    } else if (m.signature == "CWS") {
        // Bounds the field before it sets the buffer size. Below 8 the subtraction further down
        // would wrap, and the upper limit caps the allocation at 256 MiB.
        if (m.fileLength < 8 || m.fileLength > (1u << 28))
            throw ReadError("implausible file length");
        m.uncompressed.assign(file.begin(), file.begin() + 8);
        m.uncompressed.resize(m.fileLength);
        uLongf size = m.fileLength - 8;
        // size goes in as the room available and comes back as the bytes written. A longer body
        // makes zlib return an error, and a shorter one fails the second comparison.
        if (uncompress(m.uncompressed.data() + 8, &size, file.data() + 8, uLong(file.size() - 8)) != Z_OK ||
            size != m.fileLength - 8)
            throw ReadError("body does not inflate to the file length");
    } else {
        throw ReadError("bad signature");
    }
    // Matters for FWS input; the CWS branch has already sized the buffer from this field.
    if (m.uncompressed.size() != m.fileLength)
        throw ReadError("file length field differs from the file");
    // The reader points into m.uncompressed, so that vector must not be resized while parsing goes
    // on. Positions count from byte 8 of the file.
    Bits in(m.uncompressed.data() + 8, m.uncompressed.size() - 8);
    m.frame = readRect(in);
    m.rateFraction = int(in.u8());
    m.rateWhole = int(in.u8());
    m.frameCount = int(in.u16());
    m.tags = readTags(in);
    if (in.remaining() != 0)
        throw ReadError("bytes after the End tag");
    return m;
}

static std::vector<ClipEvent> readClipEvents(Bits& in, int version, uint32_t& all) {
    // Flag words are 32 bits wide from version 6 on and 16 before. A wrong version therefore
    // shifts every event, and the terminating zero word has the same width.
    const bool wide = version >= 6;
    auto flags = [&]() { return wide ? in.u32() : in.u16(); };
    if (in.u16() != 0)
        throw ReadError("clip actions reserved field");
    all = flags();
    std::vector<ClipEvent> events;
    for (;;) {
        ClipEvent e;
        e.flags = flags();
        if (e.flags == 0)
            return events;
        e.size = in.u32();
        if (e.size > in.remaining())
            throw ReadError("clip action size past the end");
        // The stored size covers the key code byte as well: size 10 with the key flag leaves 9
        // bytes of actions. That flag is bit 17, so it can't occur in the 16-bit form.
        size_t n = e.size;
        if (e.flags & 0x20000) {
            e.keyCode = int(in.u8());
            --n;
        }
        e.actions = in.bytes(n);
        events.push_back(std::move(e));
    }
}

// The flag bits announce optional fields, but the fields follow in their own fixed order, which
// the statements below must keep. Fields that are absent keep the defaults of Place.
Place readPlace(const Tag& tag, int version) {
    Bits in(tag.body);
    Place p;
    p.hasEvents = in.ub(1);
    p.hasClipDepth = in.ub(1);
    p.hasName = in.ub(1);
    p.hasRatio = in.ub(1);
    p.hasCxform = in.ub(1);
    p.hasMatrix = in.ub(1);
    p.hasCharacter = in.ub(1);
    p.move = in.ub(1);
    // Other tag codes have no second flag byte; flags2 then stays 0 and the filter list is
    // skipped.
    if (tag.code == 70)
        p.flags2 = int(in.u8());
    p.depth = int(in.u16());
    if (p.hasCharacter)
        p.id = int(in.u16());
    if (p.hasMatrix)
        p.matrix = readMatrix(in);
    if (p.hasCxform)
        p.cxform = readCxformWithAlpha(in);
    if (p.hasRatio)
        p.ratio = int(in.u16());
    if (p.hasName)
        p.name = in.str();
    if (p.hasClipDepth)
        p.clipDepth = int(in.u16());
    if (p.flags2 & 1) {
        const int n = int(in.u8());
        for (int i = 0; i < n; ++i) {
            if (in.u8() != 1)
                throw ReadError("filter other than blur");
            Blur b;
            b.x = in.s32();
            b.y = in.s32();
            // The 5-bit count and the 3 reserved bits fill one byte, so a blur takes 10 bytes
            // including its type.
            b.passes = int(in.ub(5));
            if (in.ub(3) != 0)
                throw ReadError("blur reserved bits");
            p.filters.push_back(b);
        }
    }
    if (p.hasEvents)
        p.events = readClipEvents(in, version, p.allFlags);
    if (in.remaining() != 0)
        throw ReadError("placement has trailing bytes");
    return p;
}

static Fill readFill(Bits& in) {
    Fill f;
    f.type = int(in.u8());
    if (f.type == 0x00) {
        f.color = readRGBA(in);
    } else if (f.type == 0x10 || f.type == 0x12) {
        f.matrix = readMatrix(in);
        const int n = int(in.u8());
        // Values above 15 mean that the upper four bits are in use, and these are not decoded
        // here.
        if (n > 15)
            throw ReadError("gradient count byte holds more than a count");
        for (int i = 0; i < n; ++i) {
            Gradient g;
            g.ratio = int(in.u8());
            g.color = readRGBA(in);
            f.gradients.push_back(g);
        }
    } else if (f.type >= 0x40 && f.type <= 0x43) {
        f.bitmapId = int(in.u16());
        f.matrix = readMatrix(in);
    } else {
        throw ReadError("unknown fill type");
    }
    return f;
}

std::vector<Fill> readFills(Bits& in) {
    uint32_t n = in.u8();
    // 0xFF is an escape for a 16-bit count, so a list of 255 or more fills needs the longer form.
    if (n == 0xFF)
        n = in.u16();
    std::vector<Fill> fills;
    for (uint32_t i = 0; i < n; ++i)
        fills.push_back(readFill(in));
    return fills;
}

// The two widths size the style indices and are replaced when a record brings new styles. The
// returned Shape keeps the initial widths. Coordinates are stored as deltas in the records and are
// not summed here.
Shape readShapeRecords(Bits& in, int fillBits, int lineBits) {
    Shape s;
    s.fillBits = fillBits;
    s.lineBits = lineBits;
    for (;;) {
        ShapeRecord r;
        if (in.ub(1) == 0) {
            const uint32_t flags = in.ub(5);
            // A zero type bit followed by five zero flags ends the list; this end record is not
            // stored.
            if (flags == 0)
                break;
            r.kind = ShapeRecord::Style;
            r.newStyles = flags & 0x10;
            r.hasLine = flags & 0x08;
            r.hasFill1 = flags & 0x04;
            r.hasFill0 = flags & 0x02;
            r.hasMove = flags & 0x01;
            if (r.hasMove) {
                r.moveBits = int(in.ub(5));
                r.moveX = in.sb(r.moveBits);
                r.moveY = in.sb(r.moveBits);
            }
            // The indices use the widths in force before this record, so they must be read before
            // the new widths below. A width of 0 yields index 0.
            if (r.hasFill0)
                r.fill0 = int(in.ub(fillBits));
            if (r.hasFill1)
                r.fill1 = int(in.ub(fillBits));
            if (r.hasLine)
                r.line = int(in.ub(lineBits));
            if (r.newStyles) {
                r.fills = readFills(in);
                if (in.u8() != 0)
                    throw ReadError("line styles in a new style array");
                // These widths apply from the next record on.
                fillBits = int(in.ub(4));
                lineBits = int(in.ub(4));
            }
        } else if (in.ub(1) == 1) {
            // The condition above has consumed the second type bit whether it matched or not, so
            // both edge branches start at the width field.
            r.kind = ShapeRecord::Line;
            // The 4-bit field stores the width less 2: 0 means 2 bits and 15 means 17.
            r.numBits = int(in.ub(4)) + 2;
            r.general = in.ub(1);
            if (r.general) {
                r.dx = in.sb(r.numBits);
                r.dy = in.sb(r.numBits);
            } else {
                // An axis-aligned edge stores one delta, and the other stays 0.
                r.vertical = in.ub(1);
                (r.vertical ? r.dy : r.dx) = in.sb(r.numBits);
            }
        } else {
            r.kind = ShapeRecord::Curve;
            r.numBits = int(in.ub(4)) + 2;
            r.cx = in.sb(r.numBits);
            r.cy = in.sb(r.numBits);
            r.ax = in.sb(r.numBits);
            r.ay = in.sb(r.numBits);
        }
        s.records.push_back(std::move(r));
    }
    // The end record may stop inside a byte. Font glyphs depend on this step, as their offsets
    // count whole bytes.
    in.align();
    return s;
}

DefineShape readDefineShape3(const Tag& tag) {
    Bits in(tag.body);
    DefineShape d;
    d.id = int(in.u16());
    d.bounds = readRect(in);
    d.fills = readFills(in);
    d.lineCount = int(in.u8());
    const int fillBits = int(in.ub(4));
    const int lineBits = int(in.ub(4));
    d.shape = readShapeRecords(in, fillBits, lineBits);
    if (in.remaining() != 0)
        throw ReadError("shape has trailing bytes");
    return d;
}

Font readDefineFont(const Tag& tag) {
    Bits in(tag.body);
    Font f;
    f.id = int(in.u16());
    // A body holding nothing but the id is accepted as a font without glyphs.
    if (in.remaining() == 0)
        return f;
    // Offsets count from the start of the offset table, so the first one equals the table's size
    // and gives the glyph count. A value of 6 means 3 glyphs, with the first shape at body byte 2
    // + 6 = 8.
    const uint32_t first = in.u16();
    if (first % 2 != 0 || first == 0)
        throw ReadError("bad first glyph offset");
    f.offsets.push_back(uint16_t(first));
    for (uint32_t i = 1; i < first / 2; ++i)
        f.offsets.push_back(uint16_t(in.u16()));
    for (size_t i = 0; i < f.offsets.size(); ++i) {
        // Each glyph must start exactly where the one before ended, so gaps and reordering are
        // rejected. The 2 accounts for the id ahead of the table.
        if (2 + size_t(f.offsets[i]) != in.bytePos())
            throw ReadError("glyph offset does not match the data");
        const int fillBits = int(in.ub(4));
        const int lineBits = int(in.ub(4));
        f.glyphs.push_back(readShapeRecords(in, fillBits, lineBits));
    }
    if (in.remaining() != 0)
        throw ReadError("font has trailing bytes");
    return f;
}

FontInfo readDefineFontInfo(const Tag& tag) {
    Bits in(tag.body);
    FontInfo f;
    f.id = int(in.u16());
    const size_t n = in.u8();
    const std::vector<uint8_t> name = in.bytes(n);
    f.name.assign(name.begin(), name.end());
    f.flags = int(in.u8());
    // The table has no count and runs to the end in two-byte codes, whatever the flags say. With 5
    // bytes left, two codes are read and the odd byte raises the error.
    while (in.remaining() >= 2)
        f.codes.push_back(int(in.u16()));
    if (in.remaining() != 0)
        throw ReadError("odd code table");
    return f;
}

Text readDefineText2(const Tag& tag) {
    Bits in(tag.body);
    Text t;
    t.id = int(in.u16());
    t.bounds = readRect(in);
    t.matrix = readMatrix(in);
    t.glyphBits = int(in.u8());
    t.advanceBits = int(in.u8());
    for (;;) {
        const uint32_t flags = in.u8();
        if (flags == 0)
            break;
        if ((flags & 0x80) == 0)
            throw ReadError("text record type bit not set");
        TextRecord r;
        r.hasFont = flags & 0x08;
        r.hasColor = flags & 0x04;
        r.hasY = flags & 0x02;
        r.hasX = flags & 0x01;
        if (r.hasFont)
            r.fontId = int(in.u16());
        if (r.hasColor)
            r.color = readRGBA(in);
        // X is stored before Y although its flag bit is the lower one, and the font height comes
        // after both, apart from the font id.
        if (r.hasX)
            r.x = in.s16();
        if (r.hasY)
            r.y = in.s16();
        if (r.hasFont)
            r.height = int(in.u16());
        const int n = int(in.u8());
        for (int i = 0; i < n; ++i) {
            // The index is read in its own statement because the order in which call arguments are
            // evaluated is not fixed, and swapping the two reads would corrupt both values.
            const int index = int(in.ub(t.glyphBits));
            r.glyphs.emplace_back(index, in.sb(t.advanceBits));
        }
        in.align();
        t.records.push_back(std::move(r));
    }
    if (in.remaining() != 0)
        throw ReadError("text has trailing bytes");
    return t;
}

EditText readDefineEditText(const Tag& tag) {
    Bits in(tag.body);
    EditText e;
    e.id = int(in.u16());
    e.bounds = readRect(in);
    // ub(16) takes the first byte as the high one, unlike u16(). Bytes 84 00 (hex) give 0x8400
    // here, and the masks below rely on that.
    e.flags = int(in.ub(16));
    // The shift binds tighter than &, so this tests 0x0100, the same bit that guards the font
    // height below.
    if (e.flags & 0x0001 << 8)  // HasFont
        e.fontId = int(in.u16());
    if (e.flags & 0x0080)  // HasFontClass
        throw ReadError("font class not expected");
    if (e.flags & 0x0100)
        e.fontHeight = int(in.u16());
    if (e.flags & 0x0400)  // HasTextColor
        e.color = readRGBA(in);
    if (e.flags & 0x0200)  // HasMaxLength
        e.maxLength = int(in.u16());
    // The nine layout bytes are read to move the cursor and their values dropped.
    if (e.flags & 0x0020) {  // HasLayout
        in.u8();
        in.u16();
        in.u16();
        in.u16();
        in.s16();
    }
    // The variable name has no flag; an empty one still takes its zero byte.
    e.variable = in.str();
    if (e.flags & 0x8000)
        e.text = in.str();
    if (in.remaining() != 0)
        throw ReadError("text field has trailing bytes");
    return e;
}

Button readDefineButton2(const Tag& tag) {
    Bits in(tag.body);
    Button b;
    b.id = int(in.u16());
    if (in.ub(7) != 0)
        throw ReadError("button reserved flags");
    b.menu = in.ub(1);
    // The action offset counts from its own field, so the position must be taken before reading
    // it.
    const size_t offsetAt = in.bytePos();
    b.actionOffset = int(in.u16());
    for (;;) {
        const uint32_t flags = in.u8();
        if (flags == 0)
            break;
        ButtonRecord r;
        r.states = int(flags & 0x0F);
        if (flags & 0xF0)
            throw ReadError("button record reserved, blend or filter bits");
        r.id = int(in.u16());
        r.layer = int(in.u16());
        r.matrix = readMatrix(in);
        r.cxform = readCxformWithAlpha(in);
        b.records.push_back(r);
    }
    if (b.actionOffset == 0) {
        if (in.remaining() != 0)
            throw ReadError("button actions without an offset");
        return b;
    }
    // Without records, the offset field takes bytes 3 and 4 and the end flag byte 5, so an offset
    // of 3 points at byte 6.
    if (offsetAt + size_t(b.actionOffset) != in.bytePos())
        throw ReadError("button action offset does not point at the conditions");
    for (;;) {
        const size_t start = in.bytePos();
        ButtonCondition c;
        c.size = int(in.u16());
        c.code = int(in.u16());
        // The size includes its own two bytes and the two of the code, so 10 leaves 6 bytes of
        // actions. A size of 0 marks the last condition, which runs to the end of the body.
        const size_t end = c.size ? start + size_t(c.size) : in.bytePos() + in.remaining();
        // Sizes 1 to 3 would end inside the fields just read and make the length below wrap.
        if (end < in.bytePos())
            throw ReadError("button condition size too small");
        c.actions = in.bytes(end - in.bytePos());
        b.conditions.push_back(c);
        if (c.size == 0)
            break;
    }
    return b;
}

// Takes 8 bits from the current position without aligning. The byte 0x2F splits into 0010, 11, 1
// and 1, giving 2, 3, 1 and 1.
SoundFormat readSoundFormat(Bits& in) {
    SoundFormat f;
    f.format = int(in.ub(4));
    f.rate = int(in.ub(2));
    f.size = int(in.ub(1));
    f.type = int(in.ub(1));
    return f;
}

std::vector<Action> readActions(const std::vector<uint8_t>& bytes) {
    Bits in(bytes);
    std::vector<Action> out;
    for (;;) {
        Action a;
        a.code = int(in.u8());
        // Stored before its data is decoded, so pushed values go to out.back(). The end flag is
        // stored as well.
        out.push_back(a);
        if (a.code == 0)
            break;
        // Codes below 0x80 are a single byte; the others carry a 16-bit length, which lets the
        // loop step over data it doesn't decode.
        if (a.code < 0x80)
            continue;
        const uint32_t length = in.u16();
        const std::vector<uint8_t> data = in.bytes(length);
        if (a.code == 0x96) {
            // A separate reader confines the values to this record, so one that is cut short
            // throws instead of running into the next action.
            Bits d(data);
            while (d.remaining() > 0) {
                const uint32_t type = d.u8();
                if (type == 0)
                    out.back().pushed.push_back("s:" + d.str());
                else if (type == 7)
                    out.back().pushed.push_back("i:" + std::to_string(d.s32()));
                else
                    throw ReadError("push type " + std::to_string(type));
            }
        }
    }
    if (in.remaining() != 0)
        throw ReadError("actions after the end flag");
    return out;
}

}  // namespace swfread
