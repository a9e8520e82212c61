/*
 * Translates between the key codes that triggers store, their display names and wx key codes. One
 * constant table pairs names with stored codes and is searched by code. The way in from the
 * keyboard uses its own list of special keys, then ranges for digits and letters. Both sides have
 * to agree: a code returned here without a row in the name table would show as an empty name.
 */
#include "model/units/ZoKeyNames.h"

#include <wx/defs.h>

// The names are wxString objects built during static initialization, so initializers in other
// source files must not rely on them.
const SKeyName kKeyNameTable[] = {
    {"[Enter]", 13},    {"[SPACE]", 32},    {"[Left]", 1},       {"[Right]", 2},  {"[Up]", 14},
    {"[Down]", 15},     {"[Home]", 3},      {"[End]", 4},        {"[Insert]", 5}, {"[Delete]", 6},
    {"[BackSpace]", 8}, {"[PageUp]", 16},   {"[PageDown]", 17},  {"[Tab]", 18},   {"[Esc]", 19},
    {"A", 65}, {"B", 66}, {"C", 67}, {"D", 68}, {"E", 69}, {"F", 70}, {"G", 71}, {"H", 72}, {"I", 73},
    {"J", 74}, {"K", 75}, {"L", 76}, {"M", 77}, {"N", 78}, {"O", 79}, {"P", 80}, {"Q", 81}, {"R", 82},
    {"S", 83}, {"T", 84}, {"U", 85}, {"V", 86}, {"W", 87}, {"X", 88}, {"Y", 89}, {"Z", 90},
    {"1", 49}, {"2", 50}, {"3", 51}, {"4", 52}, {"5", 53}, {"6", 54}, {"7", 55}, {"8", 56}, {"9", 57},
    {"0", 48}, {"#", 35}, {"*", 42},
};
// Computed here because includers see the array without its size.
const size_t kKeyNameCount = sizeof(kKeyNameTable) / sizeof(kKeyNameTable[0]);

wxString GetKeyName(int code)
{
    for (size_t i = 0; i < kKeyNameCount; ++i)
        if (kKeyNameTable[i].code == code)
            return kKeyNameTable[i].name;
    return wxString();
}

int KeyCodeFromWxKey(int wxKeyCode)
{
    // The special keys differ between the two numberings (wx has Tab 9,
    // Escape 27, Delete 127 and its own codes for the arrows); the main
    // keys and the keypad give the same code.
    static const struct { int wx; int code; } kSpecial[] = {
        {WXK_RETURN, 13},        {WXK_NUMPAD_ENTER, 13},   {WXK_SPACE, 32},         {WXK_NUMPAD_SPACE, 32},
        {WXK_LEFT, 1},           {WXK_NUMPAD_LEFT, 1},     {WXK_RIGHT, 2},          {WXK_NUMPAD_RIGHT, 2},
        {WXK_UP, 14},            {WXK_NUMPAD_UP, 14},      {WXK_DOWN, 15},          {WXK_NUMPAD_DOWN, 15},
        {WXK_HOME, 3},           {WXK_NUMPAD_HOME, 3},     {WXK_END, 4},            {WXK_NUMPAD_END, 4},
        {WXK_INSERT, 5},         {WXK_NUMPAD_INSERT, 5},   {WXK_DELETE, 6},         {WXK_NUMPAD_DELETE, 6},
        {WXK_BACK, 8},           {WXK_PAGEUP, 16},         {WXK_NUMPAD_PAGEUP, 16}, {WXK_PAGEDOWN, 17},
        {WXK_NUMPAD_PAGEDOWN, 17}, {WXK_TAB, 18},          {WXK_NUMPAD_TAB, 18},    {WXK_ESCAPE, 19},
        {WXK_NUMPAD_MULTIPLY, 42},
    };
    for (const auto& key : kSpecial)
        if (key.wx == wxKeyCode)
            return key.code;
    // Keypad 7 gives '0' + 7 = 55, the code of row "7".
    if (wxKeyCode >= WXK_NUMPAD0 && wxKeyCode <= WXK_NUMPAD9)
        return '0' + (wxKeyCode - WXK_NUMPAD0);
    // Stored letters are upper case: 'q' (113) becomes 113 - 97 + 65 = 81, the code of row "Q".
    if (wxKeyCode >= 'a' && wxKeyCode <= 'z')
        return wxKeyCode - 'a' + 'A';
    if ((wxKeyCode >= 'A' && wxKeyCode <= 'Z') || (wxKeyCode >= '0' && wxKeyCode <= '9') || wxKeyCode == '#' ||
        wxKeyCode == '*')
        return wxKeyCode;
    return -1;
}
