/*
 * Turns command records into wxMenu items: an SSubMenu allocates an empty menu, and the append
 * functions create one item per call, in call order. The SSubMenu versions for separators and
 * submenus forward to the wxMenu versions, so a bare wxMenu gets the same items.
 */
#include "view/MenuCommand.h"

namespace
{
constexpr int kSubMenuItemId = -1;
}  // namespace

SMenuCommand::SMenuCommand(int commandId, const wchar_t* helpText, const wxString& labelText)
    : id(commandId), label(labelText), help(helpText ? wxString(helpText) : wxString())
{
}

SMenuCommand::SMenuCommand(int commandId, const wxString& helpText, const wxString& labelText)
    : id(commandId), label(labelText), help(helpText)
{
}

SMenuCommand SMenuCommand::AsCheckItem() const
{
    SMenuCommand copy(*this);
    copy.kind = kCheck;
    return copy;
}

void SMenuCommand::CopyFrom(const SMenuCommand& other)
{
    id = other.id;
    label = other.label;
    help = other.help;
    kind = other.kind;
}

// Keeps only the record's label; its id, help and kind play no part.
SSubMenu::SSubMenu(const SMenuCommand& titleRecord) : title(titleRecord.label), menu(new wxMenu(0L))
{
}

SSubMenu& AppendCommand(const SMenuCommand& command, SSubMenu& submenu)
{
    // The wxMenu takes ownership of the appended item, so nothing here deletes it.
    submenu.menu->Append(new wxMenuItem(submenu.menu, command.id, command.label, command.help,
                                        static_cast<wxItemKind>(command.kind)));
    return submenu;
}

SSubMenu& AppendSeparator(SSubMenu& submenu)
{
    AppendSeparatorItem(submenu.menu);
    return submenu;
}

SSubMenu& AppendSubMenu(const SSubMenu& child, SSubMenu& parent)
{
    AppendSubMenuItem(child, parent.menu);
    return parent;
}

wxMenu* AppendSubMenuItem(const SSubMenu& child, wxMenu* menu)
{
    // The parent menu owns child.menu from here on, so a child may be appended only once.
    menu->Append(new wxMenuItem(menu, kSubMenuItemId, child.title, wxEmptyString, wxITEM_NORMAL, child.menu));
    return menu;
}

wxMenu* AppendSeparatorItem(wxMenu* menu)
{
    menu->Append(new wxMenuItem(menu, wxID_SEPARATOR, wxEmptyString, wxEmptyString, wxITEM_SEPARATOR));
    return menu;
}
