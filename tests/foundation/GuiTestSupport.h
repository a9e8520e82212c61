// Helpers of the GUI tests of the edit controls and the dialog builder.
#pragma once

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include <functional>
#include <vector>

namespace qztest {

// A wx assertion would open a dialog and stop the run: it becomes a failure.
inline void FailOnWxAssert(const wxString& file, int line, const wxString& func,
                           const wxString& cond, const wxString& msg)
{
    ADD_FAILURE() << "wx assertion " << cond << " " << msg << " in " << func << " at " << file
                  << ":" << line;
}

// A frame to put controls on, with wx assertions turned into failures.
class CFrameTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_oldHandler = wxSetAssertHandler(FailOnWxAssert);
        m_frame = new wxFrame(nullptr, wxID_ANY, "test frame");
    }
    void TearDown() override
    {
        m_frame->Destroy();
        wxTheApp->ProcessIdle();
        wxSetAssertHandler(m_oldHandler);
    }

    wxFrame* m_frame = nullptr;
    wxAssertHandler_t m_oldHandler = nullptr;
};

// Answers message boxes without showing them and records their texts;
// other modal dialogs run normally.
class CMessageBoxAnswerer : public wxModalDialogHook
{
public:
    CMessageBoxAnswerer() { Register(); }
    ~CMessageBoxAnswerer() override { Unregister(); }

    std::vector<wxString> messages;
    int answer = wxID_OK;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
            messages.push_back(box->GetMessage());
            return answer;
        }
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
};

// Queues the action to run once the next modal loop is going.
inline void WhenModal(std::function<void()> action)
{
    wxTheApp->CallAfter(std::move(action));
}

// Clicks the button of the dialog as the user would.
inline void Click(wxDialog* dialog, int id)
{
    wxWindow* button = dialog->FindWindow(id);
    ASSERT_NE(button, nullptr) << id;
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

} // namespace qztest
