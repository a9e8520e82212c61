/*
 * Turns the process's raw file-name bytes into text and gives a displayable form of the result.
 * UseByteExactFileNames puts one shared converter behind the toolkit's global pointer, and
 * SplitCommandLine converts through that pointer, so the installation has to come first.
 * GetProgramArguments reads the raw command line, splits it and lets ChooseProgramArguments decide
 * between that list and the toolkit's.
 */
#include "foundation/base/FileNames.h"

#include <wx/strconv.h>

#include <fstream>
#include <iterator>

namespace zowx
{

namespace
{

// The private characters the UTF-8 converter maps undecodable bytes to: one
// for each byte value, from this one on.
constexpr wxUint32 kFirstKeptByte = 0x100000;
constexpr wxUint32 kKeptByteCount = 256;
constexpr wchar_t kReplacement = 0xFFFD;

wxMBConv& ByteKeepingConverter()
{
    // Static, because the toolkit's global pointer keeps referring to it after the call.
    static wxMBConvUTF8 converter(wxMBConvUTF8::MAP_INVALID_UTF8_TO_PUA);
    return converter;
}

}  // namespace

void UseByteExactFileNames()
{
    wxConvFileName = &ByteKeepingConverter();
}

wxString ShownFileName(const wxString& name)
{
    wxString shown;
    shown.reserve(name.length());
    for (const wxUniChar c : name) {
        const wxUint32 value = c.GetValue();
        // A byte is kept as the first value plus itself: 0xE9 becomes U+1000E9, inside this range.
        if (value >= kFirstKeptByte && value < kFirstKeptByte + kKeptByteCount)
            shown += wxUniChar(kReplacement);
        else
            shown += c;
    }
    return shown;
}

wxArrayString SplitCommandLine(const std::string& block)
{
    wxArrayString arguments;
    std::size_t start = 0;
    while (start < block.size()) {
        std::size_t end = block.find('\0', start);
        if (end == std::string::npos)
            end = block.size();
        arguments.Add(wxString(block.substr(start, end - start).c_str(), *wxConvFileName));
        // Steps over the NUL, so a final terminator adds no empty argument, while an empty one
        // between two NULs is kept.
        start = end + 1;
    }
    return arguments;
}

wxArrayString ChooseProgramArguments(const wxArrayString& system, const wxArrayString& toolkit)
{
    std::size_t found = 0;
    // Greedy in-order match: system {p, x, y} holds toolkit {p, y}, with x skipped.
    for (std::size_t at = 0; at < system.size() && found < toolkit.size(); ++at)
        if (system[at] == toolkit[found])
            ++found;
    return !system.empty() && found == toolkit.size() ? system : toolkit;
}

wxArrayString GetProgramArguments(const wxArrayString& toolkit)
{
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    const std::string block((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened ends here, with failure set but not end of file.
    if (!in.good() && !in.eof())
        return toolkit;
    return ChooseProgramArguments(SplitCommandLine(block), toolkit);
}

}  // namespace zowx
