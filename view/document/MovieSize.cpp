/*
 * Turns a page size chosen by the user into one document command, and reads numbers out of size
 * fields. A cancelled dialog ends ChangeMovieSize before any command is built.
 */
#include "view/document/MovieSize.h"

#include "view/document/ShellDialogs.h"
#include "commands/PropertyCommands.h"
#include "commands/ZoFlashDocument.h"
#include "foundation/base/Format.h"
#include "foundation/widgets/Controls.h"
#include "foundation/widgets/SpinCtrl.h"
#include "model/document/ZoDocRoot.h"

#include <climits>
#include <cstdio>

namespace {

const wxString kDecimalPattern = wxS("%1%");

} // namespace

bool ChangeMovieSize(CZoFlashDocument& document, int commandId)
{
    CFramesDisabler disabled;
    const std::optional<wxSize> size = GetShellDialogs().ChooseMovieSize(document.GetDocumentWindow(), document);
    if (!size)
        return false;
    NZoCommand::CChangeProperties2::Texts texts;
    // Both properties travel in one command as decimal text, so 550 by 400 is sent as "550" and
    // "400" and undone together.
    texts[NPropId::kPageWidth.GetId()] = zolib::FormatText(kDecimalPattern, size->GetWidth());
    texts[NPropId::kPageHeight.GetId()] = zolib::FormatText(kDecimalPattern, size->GetHeight());
    return document.SubmitCommand(
        new NZoCommand::CChangeProperties2(commandId, &document, document.GetDocRoot(), texts));
}

int GetSizeFieldValue(wxWindow* field)
{
    auto* spin = dynamic_cast<zowx::CZoSpinCtrl*>(field);
    if (!spin)
        return 0;
    // The scan stops at the first non-digit, so "12px" gives 12. Text that starts with no number,
    // or a number above INT_MAX such as 3000000000, falls through to GetValue.
    unsigned long value = 0;
    const std::string text = spin->GetText().utf8_string();
    // A number beyond int is no size either; the field's own value then.
    if (std::sscanf(text.c_str(), "%lu", &value) == 1 && value <= static_cast<unsigned long>(INT_MAX))
        return static_cast<int>(value);
    return spin->GetValue();
}
