/*
 * Serializes the settings into memory, compares the bytes with the file and rewrites it atomically
 * only on a difference. Destruction flushes through the same path, so pending changes are written
 * without an explicit Flush.
 */
#include "foundation/base/AtomicFileConfig.h"

#include "foundation/base/AtomicFileWrite.h"

#include <wx/ffile.h>
#include <wx/mstream.h>

#include <string>

namespace
{

// The file's bytes, or nothing when it cannot be read.
bool ReadWhole(const wxString& file, std::string& bytes)
{
    wxFFile in;
    if (!wxFileExists(file) || !in.Open(file, "rb"))
        return false;
    const wxFileOffset length = in.Length();
    if (length < 0)
        return false;
    bytes.resize(static_cast<size_t>(length));
    return in.Read(bytes.data(), bytes.size()) == bytes.size();
}

}  // namespace

CAtomicFileConfig::CAtomicFileConfig(const wxString& appName, const wxString& vendorName, const wxString& file,
                                     mode_t newFileMode)
    : wxFileConfig(appName, vendorName, file, wxString(), wxCONFIG_USE_LOCAL_FILE), m_file(file),
      m_newFileMode(newFileMode)
{
    // The base class would flush with its own writer on destruction.
    DisableAutoSave();
}

CAtomicFileConfig::~CAtomicFileConfig()
{
    // Inside a destructor the call resolves to this class's Flush. Its result is lost, so call
    // Flush beforehand when a failure matters.
    Flush();
}

bool CAtomicFileConfig::Flush(bool)
{
    wxMemoryOutputStream memory;
    if (!Save(memory))
        return false;
    const size_t size = static_cast<size_t>(memory.GetLength());
    std::string content(size, '\0');
    memory.CopyTo(content.data(), size);
    std::string onDisk;
    const bool exists = ReadWhole(m_file, onDisk);
    // A file that exists but can't be read leaves exists false and is still rewritten, even with
    // empty content; only a missing file with nothing to store is left uncreated.
    if ((exists && onDisk == content) || (!exists && content.empty() && !wxFileExists(m_file)))
        return true;
    return WriteFileAtomically(
               m_file,
               [&content](wxOutputStream& out) {
                   out.Write(content.data(), content.size());
                   return out.LastWrite() == content.size();
               },
               nullptr, m_newFileMode) == EFileWriteResult::kWritten;
}
