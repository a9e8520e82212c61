// A new text through the program's own dialogs in a real main window, as the
// user makes it: the text tool, the size typed into the size field, a
// colour, the letters typed with real key presses, OK. The item on the page
// carries what the dialog showed.
#include "app/ZoDocManager.h"
#include "view/MainView.h"
#include "dialogs/ProgramDialogs.h"
#include "dialogs/TextItemDialogs.h"
#include "foundation/base/CommandIds.h"
#include "foundation/widgets/ControlsColourButton.h"
#include "foundation/widgets/SpinCtrl.h"
#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/items/ZoItemClasses.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "AppTestSupport.h"
#include "DocumentFiles.h"

#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include <functional>

namespace
{

using dialogtest::FocusOn;
using dialogtest::PumpUntil;

using CManager = CZoFlashApp::CZoDocManager;

CTextDialogBase2* OpenTextDialog()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<CTextDialogBase2*>(window); dialog && dialog->IsModal())
            return dialog;
    return nullptr;
}

void FocusAndType(wxWindow* window, const char* text)
{
    FocusOn(window);
    wxUIActionSimulator sim;
    sim.Char('a', wxMOD_CONTROL);
    sim.Text(text);
}

class TextToolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = SetViewDialogs(std::make_unique<CProgramDialogs>());
        m_manager = new CManager;
        const wxString path = m_dir.Path() + "/a.zof";
        WriteDocumentFile(path);
        m_doc = m_manager->CreateDocument(path, wxDOC_SILENT);
        ASSERT_NE(m_doc, nullptr);
        m_view = dynamic_cast<CMainView*>(m_doc->GetFirstView());
        ASSERT_NE(m_view, nullptr);
        PumpUntil([] { return false; }, 50);
    }
    void TearDown() override
    {
        // The new text is not to be saved: no question on closing.
        m_doc->Modify(false);
        m_manager->Clear(true);
        delete m_manager;
        wxTheApp->ProcessIdle();
        SetViewDialogs(std::move(m_previous));
    }

    CScratchDir m_dir;
    CPrivateConfig m_config;
    std::unique_ptr<CViewDialogs> m_previous;
    CManager* m_manager = nullptr;
    wxDocument* m_doc = nullptr;
    CMainView* m_view = nullptr;
};

// Both orders a user takes: the controls first, then typing; or typing,
// selecting all (Ctrl+A) and then the controls.
TEST_F(TextToolTest, HelloAtSize40InBlueStandsWhereTheToolWasPressed)
{
    const auto page = m_view->GetCurrentPage();
    ASSERT_NE(page, nullptr);
    for (const bool controlsFirst : {true, false}) {
        SCOPED_TRACE(controlsFirst ? "controls, then typing" : "typing, select all, then controls");
        const int before = page->GetItemCount();
        bool typed = false;
        wxRect dialogRect, frameRect;
        std::function<void()> act = [&] {
            CTextDialogBase2* dialog = OpenTextDialog();
            if (!dialog) {
                // Not shown yet: ask again once the dialog's own loop runs.
                wxTheApp->CallAfter(act);
                return;
            }
            PumpUntil([dialog] { return dialog->IsShownOnScreen(); });
            dialogRect = dialog->GetScreenRect();
            frameRect = m_view->GetFrame()->GetScreenRect();
            const auto setControls = [dialog] {
                FocusAndType(dialog->GetSizeField(), "40");
                PumpUntil([dialog] { return dialog->GetSizeField()->GetText() == "40"; });
                // What the colour popup does once a colour is picked.
                dialogtest::PickColour(*dialog->GetColourButton(), wxColour(0, 0, 255));
            };
            if (controlsFirst)
                setControls();
            dialog->GetField()->SetFocus();
            wxUIActionSimulator().Text("Hello");
            typed = PumpUntil([dialog] { return dialog->GetField()->GetLastPosition() == 5; });
            if (!controlsFirst) {
                wxUIActionSimulator().Char('a', wxMOD_CONTROL);
                PumpUntil([dialog] { return dialog->GetField()->HasSelection(); });
                setControls();
            }
            dialog->EndModal(wxID_OK);
        };
        wxTheApp->CallAfter(act);
        m_view->AddTextItem(wxRealPoint(100, 60));
        ASSERT_TRUE(typed);
        ASSERT_EQ(page->GetItemCount(), before + 1);
        auto text = std::dynamic_pointer_cast<CZoTextItem>(page->GetItems()->back());
        ASSERT_NE(text, nullptr);
        ASSERT_EQ(text->GetLetterCount(), 5);
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(text->GetLetter(i)->GetInt(NPropId::kLetterCode), static_cast<int>("Hello"[i]));
            EXPECT_EQ(text->GetLetter(i)->GetInt(NPropId::kLetterSize), 53) << "40 points at 96 dpi";
            EXPECT_EQ(text->GetLetter(i)->GetInt(NPropId::kLetterColor), 0xFF0000) << "blue, red in the low byte";
        }
        EXPECT_NEAR(text->GetCenter().x - text->GetSize().x / 2, 100, 0.5) << "left edge at the pressed point";
        EXPECT_NEAR(text->GetCenter().y - text->GetSize().y / 2, 60, 0.5) << "top edge at the pressed point";
        // The dialog stood over the main window, centred on it.
        EXPECT_NEAR(dialogRect.GetX() + dialogRect.GetWidth() / 2, frameRect.GetX() + frameRect.GetWidth() / 2, 2);
        EXPECT_NEAR(dialogRect.GetY() + dialogRect.GetHeight() / 2, frameRect.GetY() + frameRect.GetHeight() / 2, 2);
    }
}

}  // namespace
