/*
 * Builds the file suggested for a publish from a name kept in the document and a folder kept in
 * the configuration, and saves both again from the path the user chose. The remembered name may be
 * a whole path written on another system, so it is cut to its base name and its unsuitable
 * characters are replaced before use. A folder that no longer exists is treated as not remembered.
 */
#include "view/document/PublishPath.h"

#include "commands/ZoFlashDocument.h"
#include "foundation/base/Environment.h"
#include "model/document/ZoDocRoot.h"

#include <wx/config.h>

namespace {

const wxString kPreferencesPath = wxS("/Preferences");
const wxString kPublishPathKey = wxS("PublishPath");
const wxString kMovieExtension = wxS("swf");
const wxString kUnsafeFileNameChars = wxS("/\\:*?\"<>|");
// Leaves out the backslash and the colon, which a Windows path itself contains.
const wxString kNotInWindowsPath = wxS("/*?\"<>|");
constexpr size_t kShortestWindowsPath = 5;

wxString NamePartOf(const wxString& path)
{
    return wxFileName(path).GetName();
}

} // namespace

CPublishPathSetting::CPublishPathSetting(CZoFlashDocument& document, const wxString& key, const wxString& extension)
    : m_document(&document), m_key(key), m_extension(extension)
{
    wxString name = MakeSafeFileName(document.GetDocRoot()->GetString(NPropId::kPublishPath));
    // Nothing usable was remembered, so the document's own file name is taken without its
    // extension.
    if (name.empty())
        name = NamePartOf(document.GetFilename());
    const wxString folder = ReadFolder();
    // AssignDir clears the name and the extension, so it has to come before SetName and SetExt.
    m_path.AssignDir(folder);
    m_path.SetName(name);
    m_path.SetExt(m_extension);
}

wxString CPublishPathSetting::GetFileName() const
{
    // wxFileName drops a lone extension; the dialog still suggests it.
    return m_path.GetName() + "." + m_extension;
}

wxString CPublishPathSetting::GetFolder() const
{
    return m_path.GetPath(wxPATH_GET_VOLUME);
}

void CPublishPathSetting::Store(const wxString& chosenPath)
{
    // For "/out/intro.swf" the document keeps "intro" and the configuration keeps "/out".
    const wxFileName chosen(chosenPath);
    m_document->GetDocRoot()->SetString(NPropId::kPublishPath, chosen.GetName());
    WriteFolder(chosen.GetPath(wxPATH_GET_VOLUME));
}

wxString CPublishPathSetting::ReadFolder() const
{
    zowx::SScopedConfig scope(kPreferencesPath);
    const wxString folder = zowx::EnsureConfig()->Read(m_key, wxString());
    return !folder.empty() && wxFileName::DirExists(folder) ? folder : wxString();
}

void CPublishPathSetting::WriteFolder(const wxString& folder) const
{
    zowx::SScopedConfig scope(kPreferencesPath);
    wxConfigBase* config = zowx::EnsureConfig();
    config->Write(m_key, folder);
    // Flush writes the folder out now instead of leaving it until the configuration object is
    // destroyed.
    config->Flush();
}

CPublishPathSetting MakePublishPathSetting(CZoFlashDocument& document)
{
    return CPublishPathSetting(document, kPublishPathKey, kMovieExtension);
}

wxString MakeSafeFileName(const wxString& text)
{
    // A name of dots alone would name the folder or its parent ("..swf"):
    // no name, so that the document's own is taken.
    const wxString safe = ReplaceFileNameChars(PathBaseName(text));
    return safe.find_first_not_of('.') == wxString::npos ? wxString() : safe;
}

wxString PathBaseName(const wxString& text)
{
    if (text.empty())
        return text;
    // The native format on Unix would take "C:\out\intro.swf" for one long file name; the Windows
    // format finds "intro" in it.
    wxPathFormat format = wxPATH_NATIVE;
    if (text.StartsWith("/"))
        format = wxPATH_UNIX;
    else if (IsWindowsAbsolutePath(text))
        format = wxPATH_WIN;
    return wxFileName(text, format).GetName();
}

wxString ReplaceFileNameChars(const wxString& text)
{
    wxString safe;
    safe.reserve(text.length());
    for (const wxUniChar c : text) {
        // Covers the codes below 0x20, DEL, and 0x80 to 0x9F. One character replaces one, so
        // "a:b?" becomes "a-b-".
        const bool control = c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0);
        safe += control || kUnsafeFileNameChars.find(c) != wxString::npos ? wxUniChar('-') : c;
    }
    return safe;
}

bool IsWindowsAbsolutePath(const wxString& text)
{
    // The length test also keeps the indexing below in range; "C:\ab" has the shortest accepted
    // length.
    if (text.find_first_of(kNotInWindowsPath) != wxString::npos || text.length() < kShortestWindowsPath)
        return false;
    if (text.StartsWith("\\\\"))
        return true;
    return wxIsalpha(text[0]) && text[1] == ':' && text[2] == '\\';
}
