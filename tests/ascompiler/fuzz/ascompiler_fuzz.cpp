// Any text: the compiler either fails with a position and a message or
// returns well-formed action records; it never crashes or hangs.
#include "platform/ascompiler/ascompiler.h"
#include "tests/ascompiler/action_disasm.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    text = text.c_str();   // the entry takes a NUL-terminated text
    for (int version : {4, 6, 8}) {
        int length = -1;
        SActionCompileError error;
        std::unique_ptr<unsigned char[]> out(compileSWFActionCodeEx(text.c_str(), &length, version, &error));
        if (!out) {
            if (length != 0 || error.message.empty()) std::abort();
            continue;
        }
        if (length <= 0 || !error.message.empty()) std::abort();
        SActionListing listing = DisassembleActions(out.get(), size_t(length), version);
        if (!listing.ok) std::abort();
    }
    return 0;
}
