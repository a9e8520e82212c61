#pragma once
// The keys that key triggers of script units can name. A trigger stores the
// key code of the SWF key-press condition (1 Left, 2 Right, 13 Enter, the
// character code of a letter or digit, ...), which is also what documents
// hold; wx key codes are mapped to it where keys are read from the keyboard.
#include <wx/string.h>

#include <cstddef>

struct SKeyName
{
    wxString name;
    int code;
};

// The 53 keys in the order the script dialog lists them.
extern const SKeyName kKeyNameTable[];
extern const size_t kKeyNameCount;

// The name of the first row with the code; empty when there is none.
wxString GetKeyName(int code);

// The stored key code of a wx key code (WXK_... or a character), or -1 for a
// key that no row names. Letters are taken in either case.
int KeyCodeFromWxKey(int wxKeyCode);
