// Stand-ins of the tests that publish from the real main window: a previewer
// that opens no window but counts the previews, and a file chooser that
// answers with a path at once (the messages stay the real ones).
#pragma once

#include "view/ViewPreview.h"
#include "view/document/ShellDialogs.h"

namespace input_test
{

class CNoWindowPreviewer : public IViewPreviewer
{
public:
    CNoWindowPreviewer() : m_previous(SetViewPreviewer(this)) {}
    ~CNoWindowPreviewer() override { SetViewPreviewer(m_previous); }
    bool IsPlayerInstalled() override { return true; }
    bool Show(wxWindow*, const SViewPreview&) override
    {
        ++shown;
        return true;
    }
    int shown = 0;

private:
    IViewPreviewer* m_previous;
};

class CChosenFileDialogs : public CShellDialogs
{
public:
    explicit CChosenFileDialogs(const wxString& path) : m_path(path) {}
    wxString ChooseFile(const SFileDialogRequest&) override { return m_path; }

private:
    wxString m_path;
};

}  // namespace input_test
