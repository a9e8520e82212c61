// Scripted dialogs of the shell's document for its tests: messages are
// recorded, file dialogs answer from a list, the movie-size dialog with a
// set answer.
#pragma once

#include "view/document/ShellDialogs.h"

#include <fstream>
#include <iterator>
#include <memory>

#include <deque>
#include <string>
#include <vector>

class CScriptedShellDialogs : public CShellDialogs
{
public:
    int ShowMessage(const wxString& text, long) override
    {
        messages.push_back(text);
        return wxOK;
    }
    wxString ChooseFile(const SFileDialogRequest& request) override
    {
        requests.push_back(request);
        if (files.empty())
            return wxString();
        const wxString file = files.front();
        files.pop_front();
        return file;
    }
    std::optional<wxSize> ChooseMovieSize(wxWindow*, CZoFlashDocument&) override
    {
        ++sizeDialogs;
        return size;
    }

    std::vector<wxString> messages;
    std::deque<wxString> files;
    std::vector<SFileDialogRequest> requests;
    std::optional<wxSize> size;
    int sizeDialogs = 0;
};

// Installs the scripted dialogs for the scope.
class CScriptedDialogsScope
{
public:
    CScriptedDialogsScope()
    {
        auto dialogs = std::make_unique<CScriptedShellDialogs>();
        m_dialogs = dialogs.get();
        SetShellDialogs(std::move(dialogs));
    }
    ~CScriptedDialogsScope() { SetShellDialogs(nullptr); }
    CScriptedShellDialogs* operator->() const { return m_dialogs; }
    CScriptedShellDialogs& operator*() const { return *m_dialogs; }

private:
    CScriptedShellDialogs* m_dialogs = nullptr;
};

// The whole file, or "<missing>" when it cannot be read.
inline std::string FileBytes(const wxString& path)
{
    std::ifstream file(path.utf8_string(), std::ios::binary);
    if (!file)
        return "<missing>";
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
