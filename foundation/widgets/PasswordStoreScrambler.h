// The scrambled text form in which older configurations hold the remembered
// sharing-service password.
//
// Scrambling hides a password from a casual glance only: the seed travels in
// the text and every constant is in the program, so it protects nothing.
// Passwords therefore live in the keyring (PasswordStore.h); the scrambler
// is kept so that a value an older configuration holds can be read once and
// moved there.
#pragma once

#include <wx/string.h>

namespace zowx
{
// "v2!" + 4 seed characters + one character per byte of the UTF-8 password
// padded with zeros to a multiple of 32 (at least 5 zeros). Empty when the
// password cannot be converted to UTF-8.
wxString ScramblePassword(const wxString& password);

// Reads the current form and the older hex form (a text that starts with a
// hex digit is always read as the older form). An empty, too short or
// foreign text (characters outside the alphabet, bytes that are not UTF-8)
// gives an empty password.
wxString UnscramblePassword(const wxString& stored);
}  // namespace zowx
