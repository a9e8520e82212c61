/*
 * Turns action records into bytes: a record's encode writes to a coder, and FSDoAction gathers
 * those bytes until encodeBody writes them with the end flag.
 */
#include "platform/swfkit/FSActions.h"

#include "platform/swfkit/FSCoder.h"
#include "platform/swfkit/FSException.h"

namespace transform {

FSAction::FSAction(int code) : code_(code) {
    if (code <= 0 || code >= 0x80)
        throw FSException("Action code " + std::to_string(code) + " needs a data block");
}

void FSAction::encode(FSCoder& out) const { out.writeU8(code_, "Action code"); }

void FSPush::encode(FSCoder& out) const {
    // The length stands before the values, so they are encoded apart first. A push of "a" and 1
    // gives 00 61 00 07 01 00 00 00, written after 96 08 00.
    FSCoder data;
    for (const auto& value : values_) {
        if (const auto* text = std::get_if<std::string>(&value)) {
            data.writeU8(0, "Push type");
            data.writeString(*text, "Pushed string");
        } else {
            data.writeU8(7, "Push type");
            data.writeS32(std::get<int32_t>(value), "Pushed integer");
        }
    }
    const std::vector<uint8_t>& bytes = data.bytes();
    out.writeU8(0x96, "Action code");
    out.writeU16(int64_t(bytes.size()), "Push length");
    out.writeBytes(bytes);
}

void FSDoAction::add(const FSActionObject& action) {
    // A record that throws while encoding leaves actions_ as it was.
    FSCoder out;
    action.encode(out);
    const std::vector<uint8_t>& bytes = out.bytes();
    actions_.insert(actions_.end(), bytes.begin(), bytes.end());
}

void FSDoAction::encodeBody(FSCoder& out, int) const {
    out.writeBytes(actions_);
    out.writeU8(0, "End of actions");
}

}  // namespace transform
