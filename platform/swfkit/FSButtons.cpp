/*
 * Writes button records and the DefineButton2 body. The records go to a coder of their own,
 * because the offset before them depends on their length; the conditions with their actions
 * follow.
 */
#include "platform/swfkit/FSButtons.h"

#include "platform/swfkit/FSCoder.h"
#include "platform/swfkit/FSException.h"

namespace transform {

void FSButton::encode(FSCoder& out) const {
    if (states_ <= 0 || states_ > 15)
        throw FSException("A button record shows the character in no valid state");
    // Reserved (2), HasBlendMode, HasFilterList, then HitTest, Down, Over, Up.
    out.writeBits(0, 4);
    out.writeBits(static_cast<uint32_t>(states_), 4);
    out.writeU16(identifier_, "Button character");
    out.writeU16(layer_, "Button layer");
    matrix_.encode(out);
    cxform_.encodeWithAlpha(out);
}

void FSDefineButton2::encodeBody(FSCoder& out, int) const {
    out.writeU16(identifier_, "Button identifier");
    out.writeBits(0, 7);
    out.writeBool(type_ == Menu);

    FSCoder records;
    for (const FSButton& b : buttons_)
        b.encode(records);
    records.writeU8(0, "End of button records");
    const std::vector<uint8_t>& recordBytes = records.bytes();
    // ActionOffset counts from its own first byte to the first condition.
    out.writeU16(events_.empty() ? 0 : int64_t(recordBytes.size()) + 2, "Button action offset");
    out.writeBytes(recordBytes);

    for (size_t i = 0; i < events_.size(); ++i) {
        const FSButtonEvent& e = *events_[i];
        // Bits 9 and up hold the key code, so key code 127 gives 65024 and fits, while 128 gives
        // 65536 and is refused.
        if (e.eventCode() <= 0 || e.eventCode() > 0xFFFF)
            throw FSException("Button condition " + std::to_string(e.eventCode()) + " does not fit in 16 bits");
        // The size counts its own two bytes, the condition, the actions and the end flag, so three
        // action bytes give 8. The last condition writes 0 instead, which marks the end of the
        // list.
        const int64_t size = 2 + 2 + int64_t(e.actions().size()) + 1;
        out.writeU16(i + 1 < events_.size() ? size : 0, "Button condition size");
        out.writeU16(e.eventCode(), "Button condition");
        out.writeBytes(e.actions());
        out.writeU8(0, "End of actions");
    }
}

}  // namespace transform
