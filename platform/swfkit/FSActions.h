// Frame scripts: DoAction and the few action records the program builds directly.
#pragma once

#include "platform/swfkit/FSMovieObject.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace transform {

// One action record.
class FSActionObject {
public:
    virtual ~FSActionObject() = default;
    virtual void encode(FSCoder& out) const = 0;
};

// An action without data (codes below 0x80).
class FSAction : public FSActionObject {
public:
    enum : int { SetVariable = 0x1D };

    explicit FSAction(int code);
    int code() const { return code_; }
    void encode(FSCoder& out) const override;

private:
    int code_;
};

// ActionPush of strings and 32-bit integers.
class FSPush : public FSActionObject {
public:
    FSPush() = default;
    void add(const std::string& text) { values_.emplace_back(text); }
    void add(int32_t number) { values_.emplace_back(number); }
    const std::vector<std::variant<std::string, int32_t>>& values() const { return values_; }
    void encode(FSCoder& out) const override;

private:
    std::vector<std::variant<std::string, int32_t>> values_;
};

// DoAction. The actions are held without the closing end-of-actions flag, which
// the encoder adds; compiled script bytes are handed over as they are.
class FSDoAction : public FSMovieObject {
public:
    FSDoAction() = default;
    explicit FSDoAction(std::vector<uint8_t> actions) : actions_(std::move(actions)) {}
    FSDoAction(const uint8_t* actions, size_t size) : actions_(actions, actions + size) {}

    void add(const FSActionObject& action);
    const std::vector<uint8_t>& actions() const { return actions_; }

    int type() const override { return kDoActionTag; }
    void encodeBody(FSCoder& out, int version) const override;

private:
    std::vector<uint8_t> actions_;
};

}  // namespace transform
