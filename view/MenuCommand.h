#pragma once
// Menu commands described once: each record carries a command id, its menu
// label and its status-bar help, so that the command reads the same in every
// menu. Each builder answers the menu it appended to, so that a menu is
// written as one chain: a submenu, then its commands, separators and nested
// submenus in display order.
#include <wx/menu.h>
#include <wx/string.h>

struct SMenuCommand
{
    // Kind values, as wxItemKind has them.
    static constexpr int kNormal = wxITEM_NORMAL;
    static constexpr int kCheck = wxITEM_CHECK;

    // help may be null: the record then has no help text.
    SMenuCommand(int commandId, const wchar_t* helpText, const wxString& labelText);
    SMenuCommand(int commandId, const wxString& helpText, const wxString& labelText);

    wxString GetLabel() const { return label; }
    // A copy that shows a check mark; this record stays a normal item.
    SMenuCommand AsCheckItem() const;
    void CopyFrom(const SMenuCommand& other);

    int id;
    wxString label;
    wxString help;
    int kind = kNormal;
};

// A menu being built. The menu belongs to whoever finally appends it (a menu
// bar or a parent menu).
struct SSubMenu
{
    explicit SSubMenu(const SMenuCommand& titleRecord);

    wxString title;
    wxMenu* menu;
};

SSubMenu& AppendCommand(const SMenuCommand& command, SSubMenu& submenu);
SSubMenu& AppendSeparator(SSubMenu& submenu);
// Appends the child's menu under its title, with id -1 and no help.
SSubMenu& AppendSubMenu(const SSubMenu& child, SSubMenu& parent);
wxMenu* AppendSubMenuItem(const SSubMenu& child, wxMenu* menu);
wxMenu* AppendSeparatorItem(wxMenu* menu);
