// Emitter: writes SWF action records into a byte buffer, with labels for
// the branch offsets and Push records that collect consecutive values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qzas {

// The SWF action codes that the compiler uses.
enum EAction : uint8_t {
    aNextFrame = 0x04, aPrevFrame = 0x05, aPlay = 0x06, aStop = 0x07, aStopSounds = 0x09,
    aAdd = 0x0A, aSubtract = 0x0B, aMultiply = 0x0C, aDivide = 0x0D, aEquals = 0x0E, aLess = 0x0F,
    aAnd = 0x10, aOr = 0x11, aNot = 0x12, aStringEquals = 0x13, aPop = 0x17, aToInteger = 0x18,
    aGetVariable = 0x1C, aSetVariable = 0x1D, aSetTarget2 = 0x20, aStringAdd = 0x21,
    aGetProperty = 0x22, aSetProperty = 0x23, aCloneSprite = 0x24, aRemoveSprite = 0x25,
    aTrace = 0x26, aStartDrag = 0x27, aEndDrag = 0x28, aStringLess = 0x29, aThrow = 0x2A,
    aRandomNumber = 0x30, aGetTime = 0x34,
    aDelete = 0x3A, aDelete2 = 0x3B, aDefineLocal = 0x3C, aCallFunction = 0x3D, aReturn = 0x3E,
    aModulo = 0x3F, aNewObject = 0x40, aDefineLocal2 = 0x41, aInitArray = 0x42, aInitObject = 0x43,
    aTypeOf = 0x44, aEnumerate = 0x46, aAdd2 = 0x47, aLess2 = 0x48, aEquals2 = 0x49,
    aToNumber = 0x4A, aPushDuplicate = 0x4C, aStackSwap = 0x4D, aGetMember = 0x4E,
    aSetMember = 0x4F, aIncrement = 0x50, aDecrement = 0x51, aCallMethod = 0x52, aNewMethod = 0x53,
    aEnumerate2 = 0x55, aBitAnd = 0x60, aBitOr = 0x61, aBitXor = 0x62, aBitLShift = 0x63,
    aBitRShift = 0x64, aBitURShift = 0x65, aStrictEquals = 0x66, aGreater = 0x67,
    // Records with a body:
    aGotoFrame = 0x81, aGetURL = 0x83, aStoreRegister = 0x87, aSetTarget = 0x8B, aGoToLabel = 0x8C,
    aTry = 0x8F, aPush = 0x96, aJump = 0x99, aGetURL2 = 0x9A, aDefineFunction = 0x9B, aIf = 0x9D,
    aGotoFrame2 = 0x9F,
};

// The flags byte of GetURL2: the send-variables method in the low two bits,
// then whether the target is a sprite rather than a window, and whether
// variables are loaded rather than a movie.
enum EGetURL2Flags : uint8_t
{
    kGetURL2NoMethod = 0x00,
    kGetURL2Get = 0x01,
    kGetURL2Post = 0x02,
    kGetURL2TargetSprite = 0x40,
    kGetURL2LoadVariables = 0x80,
};

class CEmitter
{
public:
    explicit CEmitter(int swfVersion) : m_version(swfVersion) {}

    // Where size errors are reported: the construct being generated.
    void SetPosition(int line, int column) { m_line = line; m_column = column; }

    void Op(uint8_t code);
    void Record(uint8_t code, const std::vector<uint8_t>& body);

    void PushString(const std::string& s);
    void PushNumber(double v);
    void PushBool(bool b);
    void PushNull();
    void PushUndefined();
    void PushRegister(uint8_t r);
    void StoreRegister(uint8_t r);

    int NewLabel();
    void Bind(int label);
    void Branch(uint8_t code, int label);   // Jump or If to a label

    // Appends a finished block (a function body) as it is.
    void Append(const std::vector<uint8_t>& bytes);
    size_t Size() const { return m_code.size(); }
    // Writes a 16-bit value at a position already emitted.
    void Patch16(size_t at, size_t value);

    // Resolves the branches and returns the records.
    std::vector<uint8_t> Finish();

    [[noreturn]] void Fail(const std::string& msg) const;

private:
    void PushValue(const std::vector<uint8_t>& value);

    int m_version;
    std::vector<uint8_t> m_code;
    std::vector<long> m_labels;
    struct SBranch { size_t field; size_t from; int label; int line; int column; };
    std::vector<SBranch> m_branches;
    long m_openPush = -1;   // start of a Push record that may take more values
    int m_line = 0;
    int m_column = 0;
};

// Appends a NUL-terminated string to a record body.
void AppendString(std::vector<uint8_t>& body, const std::string& s);
void Append16(std::vector<uint8_t>& body, unsigned v);

} // namespace qzas
