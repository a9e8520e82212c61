// Buttons: DefineButton2 with its character records and condition actions.
#pragma once

#include "platform/swfkit/FSDatatypes.h"
#include "platform/swfkit/FSMovieObject.h"

#include <memory>
#include <vector>

namespace transform {

// One character shown by a button in the given states.
class FSButton {
public:
    enum : int { Up = 1, Over = 2, Down = 4, HitTest = 8 };

    FSButton(int states, int identifier, int layer,
             const FSCoordTransform& matrix = FSCoordTransform(),
             const FSColorTransform& cxform = FSColorTransform())
        : states_(states), identifier_(identifier), layer_(layer), matrix_(matrix), cxform_(cxform) {}

    int states() const { return states_; }
    int identifier() const { return identifier_; }
    int layer() const { return layer_; }
    const FSCoordTransform& transform() const { return matrix_; }
    const FSColorTransform& colorTransform() const { return cxform_; }

    void encode(FSCoder& out) const;

private:
    int states_, identifier_, layer_;
    FSCoordTransform matrix_;
    FSColorTransform cxform_;
};

// Actions run on a button transition. The event code is the 16-bit condition
// word read as a little-endian number: transitions in bits 0-8, and a key press
// as the key code shifted left by 9.
class FSButtonEvent {
public:
    enum : int {
        RollOver = 0x01, RollOut = 0x02, Press = 0x04, Release = 0x08,
        DragOut = 0x10, DragOver = 0x20, ReleaseOutside = 0x40,
        MenuDragOver = 0x80, MenuDragOut = 0x100,
    };

    FSButtonEvent(int eventCode, std::vector<uint8_t> actions)
        : code_(eventCode), actions_(std::move(actions)) {}
    int eventCode() const { return code_; }
    const std::vector<uint8_t>& actions() const { return actions_; }  // without the end flag

private:
    int code_;
    std::vector<uint8_t> actions_;
};

using FSButtonEventPtr = std::shared_ptr<FSButtonEvent>;

class FSDefineButton2 : public FSMovieObject {
public:
    enum : int { Push = 0, Menu = 1 };

    FSDefineButton2(int identifier, int buttonType, std::vector<FSButton> buttons,
                    std::vector<FSButtonEventPtr> events = {})
        : identifier_(identifier), type_(buttonType), buttons_(std::move(buttons)), events_(std::move(events)) {}

    int identifier() const { return identifier_; }
    int buttonType() const { return type_; }
    const std::vector<FSButton>& buttons() const { return buttons_; }
    const std::vector<FSButtonEventPtr>& events() const { return events_; }

    int type() const override { return kDefineButton2Tag; }
    bool isDefinition() const override { return true; }
    void encodeBody(FSCoder& out, int version) const override;

private:
    int identifier_;
    int type_;
    std::vector<FSButton> buttons_;
    std::vector<FSButtonEventPtr> events_;
};

}  // namespace transform
