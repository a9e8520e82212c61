// Code generation: syntax tree to SWF action records; the entry point and the clip property names.
#include "platform/ascompiler/as_codegen.h"

namespace qzas::codegen {

namespace {

// Clip properties by their GetProperty/SetProperty index.
const char* const kProperties[] = {
    "_x", "_y", "_xscale", "_yscale", "_currentframe", "_totalframes", "_alpha", "_visible",
    "_width", "_height", "_rotation", "_target", "_framesloaded", "_name", "_droptarget", "_url",
    "_highquality", "_focusrect", "_soundbuftime", "_quality", "_xmouse", "_ymouse",
};

} // namespace

int PropertyIndex(const std::string& name)
{
    for (size_t i = 0; i < sizeof kProperties / sizeof kProperties[0]; ++i)
        if (name == kProperties[i]) return int(i);
    return -1;
}

bool IsLevel(const std::string& name)
{
    if (name.size() <= 6 || name.compare(0, 6, "_level") != 0) return false;
    for (size_t i = 6; i < name.size(); ++i)
        if (name[i] < '0' || name[i] > '9') return false;
    return true;
}

std::vector<uint8_t> CGen::Program(const std::vector<std::unique_ptr<SStmt>>& program)
{
    CEmitter e(m_v);
    m_e = &e;
    StatementList(program);
    if (e.Size() == 0) {
        // A text without actions (only comments or empty statements)
        // still compiles: a branch to the next record does nothing, and
        // an empty result would read as a failure.
        e.Record(aJump, {0, 0});
    }
    return e.Finish();
}

} // namespace qzas::codegen

namespace qzas {

std::vector<uint8_t> Generate(const std::vector<std::unique_ptr<SStmt>>& program, int swfVersion)
{
    return codegen::CGen(swfVersion).Program(program);
}

} // namespace qzas
