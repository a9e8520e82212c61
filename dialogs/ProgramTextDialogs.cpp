// The program's text and variable-text dialogs, the choosers of the kind to
// add and the new library object's dialog behind the view's seam.
#include "dialogs/AddKindDialogs.h"
#include "dialogs/NewLibraryObjectDialog.h"
#include "dialogs/ProgramDialogs.h"
#include "dialogs/TextItemDialogs.h"
#include "foundation/widgets/GenDialog.h"

std::shared_ptr<CZoTextItem> CProgramDialogs::RunNewTextDialog(wxWindow* parent)
{
    return CNewTextDialog2::Run(parent);
}

std::shared_ptr<CZoDynamicTextItem> CProgramDialogs::RunNewVariableTextDialog(wxWindow* parent, int kind)
{
    return CNewDynamicTextDialog::Run(parent, kind);
}

std::shared_ptr<CZoTextItem> CProgramDialogs::EditTextItem(wxWindow* parent, const std::shared_ptr<CZoTextItem>& item)
{
    return CEditTextDialog2::Run(parent, item);
}

std::shared_ptr<CZoDynamicTextItem>
CProgramDialogs::EditDynamicTextItem(wxWindow* parent, const std::shared_ptr<CZoDynamicTextItem>& item)
{
    return CEditDynamicTextDialog::Run(parent, item);
}

std::optional<int> CProgramDialogs::ChooseItemKindToAdd(wxWindow* parent)
{
    // The choice is read only after OK. A cancelled dialog gives nullopt instead of a number, so
    // no kind has to be reserved to mean that nothing was chosen.
    CAddItemDialog dialog;
    if (CAddKindDialog::RunModal(parent, dialog) != wxID_OK)
        return std::nullopt;
    return dialog.GetChoice();
}

std::optional<int> CProgramDialogs::ChooseLibraryObjectKind(wxWindow* parent)
{
    CAddLibraryDialog dialog;
    if (CAddKindDialog::RunModal(parent, dialog) != wxID_OK)
        return std::nullopt;
    return dialog.GetChoice();
}

bool CProgramDialogs::RunNewLibraryObjectDialog(wxWindow* parent, SNewLibraryObject& values)
{
    zowx::CGenDialog dialog;
    // The builder must run before ShowModal and receives the caller's values. Nothing is copied
    // back here afterwards, so whatever the user enters can reach values only through what the
    // builder set up. A false return means the dialog ended in some other way than OK.
    BuildNewLibraryObjectDialog(dialog, values);
    return dialog.ShowModal(parent) == wxID_OK;
}
