// File names are the system's bytes, whatever their encoding. The toolkit
// turns names into text and back through its file-name converter; the one
// installed here keeps bytes that are not UTF-8 as characters of a private
// range, so that such a name opens, saves and travels (as UTF-8 text of
// those characters) and comes back to the same bytes. Only where a name is
// shown do those characters become the replacement character.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <string>

namespace zowx
{

// Installs the byte-keeping converter as the toolkit's file-name converter.
// Call it once, before any file name is converted.
void UseByteExactFileNames();

// The name as it is shown: each kept byte becomes U+FFFD.
wxString ShownFileName(const wxString& name);

// The arguments in a block of NUL-terminated byte strings (the form of
// /proc/self/cmdline), each converted as a file name.
wxArrayString SplitCommandLine(const std::string& block);

// Of the arguments the system holds and those the toolkit kept: the
// system's when they hold, in order, every one the toolkit kept (the toolkit
// drops those that are not UTF-8 and takes out its own options); otherwise
// the toolkit's, which were then not the process's command line.
wxArrayString ChooseProgramArguments(const wxArrayString& system, const wxArrayString& toolkit);

// The program's own arguments as file names, the program first; read from
// the system, since the toolkit drops arguments that are not UTF-8. The
// toolkit's arguments are used where the system does not tell or tells
// others (ChooseProgramArguments).
wxArrayString GetProgramArguments(const wxArrayString& toolkit);

}  // namespace zowx
