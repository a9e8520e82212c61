// Reading a file from outside in a bounded way: only regular files, never
// waiting on a FIFO or a device, never more than a given number of bytes.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zowx
{

struct SBoundedRead
{
    bool ok = false;
    std::vector<std::uint8_t> bytes;
    // The file's size as the system reports it (also when it is refused as
    // too large).
    std::uint64_t fileSize = 0;
    // Why it failed, in the system's words ("No such file or directory",
    // "Is a directory", ...); empty on success.
    wxString reason;
};

// The first `headBytes` bytes of the file (all of it when shorter) when the
// file holds at most `maxBytes` bytes; refused, with the reason, when it is
// no regular file, cannot be opened or is larger.
SBoundedRead ReadFileHead(const wxString& path, std::size_t headBytes, std::uint64_t maxBytes);

// The whole file when it holds at most `maxBytes` bytes.
SBoundedRead ReadFileBounded(const wxString& path, std::uint64_t maxBytes);

// Why the path cannot be read as a regular file (in the system's words);
// empty when it can. Never blocks on a FIFO or a device.
wxString CheckReadableFile(const wxString& path);

}  // namespace zowx
