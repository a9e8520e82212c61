// Where a movie is published: the folder remembered for the program, the
// name remembered in the document, and the helpers that make a safe file
// name out of a remembered text.
#pragma once

#include <wx/filename.h>
#include <wx/string.h>

class CZoFlashDocument;

// The suggested movie file of one publish; made for one command.
class CPublishPathSetting
{
public:
    CPublishPathSetting(CZoFlashDocument& document, const wxString& key, const wxString& extension);

    // The suggested file name with its extension (".swf" without a name).
    wxString GetFileName() const;
    // The suggested folder, empty when none is remembered or it is gone.
    wxString GetFolder() const;
    // Remembers the chosen path: its name in the document (no undo step, not
    // a modification), its folder in the configuration.
    void Store(const wxString& chosenPath);

    // The folder stored under the key, when such a folder exists.
    wxString ReadFolder() const;
    void WriteFolder(const wxString& folder) const;

private:
    wxFileName m_path;
    CZoFlashDocument* m_document;
    wxString m_key;
    wxString m_extension;
};

// The setting of the movie: key "PublishPath", extension "swf".
CPublishPathSetting MakePublishPathSetting(CZoFlashDocument& document);

// ReplaceFileNameChars(PathBaseName(text)); empty when that is dots alone.
wxString MakeSafeFileName(const wxString& text);
// The name part (no folder, no extension) of a path in Unix form when it
// starts with "/", in Windows form when it is a Windows absolute path, else
// in the native form; empty stays empty.
wxString PathBaseName(const wxString& text);
// Each of / \ : * ? " < > | and each control character replaced by "-".
wxString ReplaceFileNameChars(const wxString& text);
// "\\server..." or "C:\..." of five characters or more, without any of
// / * ? " < > |.
bool IsWindowsAbsolutePath(const wxString& text);
