// Entry points of the ActionScript compiler.
#include "platform/ascompiler/ascompiler.h"

#include "platform/ascompiler/as_ast.h"

#include <cstring>
#include <new>

// Runs script text through three stages, to tokens, to a parsed program and to bytes, then copies
// the bytes into a new[] buffer the caller owns. Compile errors and memory exhaustion thrown on
// the way are caught here and become a null result with an optional message.
unsigned char* compileSWFActionCodeEx(const char* script, int* outLength, int swfVersion,
                                      SActionCompileError* error)
{
    // Reset before the checks, so every failing return leaves a length of 0.
    if (outLength) *outLength = 0;
    if (error) *error = SActionCompileError();
    auto fail = [&](int line, int column, const std::string& message) -> unsigned char* {
        if (error) {
            error->line = line;
            error->column = column;
            error->message = message;
        }
        return nullptr;
    };
    if (!script || !outLength) return fail(0, 0, "no script text was given");
    if (swfVersion < 4 || swfVersion > 9)
        return fail(0, 0, "SWF version " + std::to_string(swfVersion) + " is not supported (4 to 9)");
    try {
        std::vector<qzas::SToken> tokens = qzas::Tokenize(script, swfVersion);
        auto program = qzas::Parse(tokens);
        std::vector<uint8_t> code = qzas::Generate(program, swfVersion);
        // The length is returned as an int, which cannot hold more than 2147483647.
        if (code.size() > 0x7FFFFFFF) return fail(0, 0, "the compiled script is too large");
        // Even zero bytes of code give a non-null pointer, so null means failure alone.
        auto* out = new unsigned char[code.size()];
        std::memcpy(out, code.data(), code.size());
        *outLength = int(code.size());
        return out;
    } catch (const qzas::CCompileError& e) {
        return fail(e.line, e.column, e.what());
    } catch (const std::bad_alloc&) {
        return fail(0, 0, "not enough memory to compile the script");
    }
}

unsigned char* compileSWFActionCode(const char* script, int* outLength, int swfVersion)
{
    return compileSWFActionCodeEx(script, outLength, swfVersion, nullptr);
}
