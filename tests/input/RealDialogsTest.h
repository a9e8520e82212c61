// The real-input fixture with the program's own dialogs in place of the
// test doubles, and the text dialog those tests look for.
#pragma once

#include "InputTestSupport.h"
#include "dialogs/ProgramDialogs.h"
#include "dialogs/TextItemDialogs.h"

#include <memory>

namespace input_test {

// The text dialog on the screen, if one is.
inline CTextDialogBase2* ShownTextDialog()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<CTextDialogBase2*>(window); dialog && dialog->IsShownOnScreen())
            return dialog;
    return nullptr;
}

class CRealDialogsInputTest : public CRealInputTest
{
protected:
    void SetUp() override
    {
        m_previous = SetViewDialogs(std::make_unique<CProgramDialogs>());
        CRealInputTest::SetUp();
    }
    void TearDown() override
    {
        CRealInputTest::TearDown();
        SetViewDialogs(std::move(m_previous));
    }

private:
    std::unique_ptr<CViewDialogs> m_previous;
};

}  // namespace input_test
