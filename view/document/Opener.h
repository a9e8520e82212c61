// Opening web pages and the program's own documents (manual, readme) with
// the desktop's programs, behind one replaceable object so that tests start
// nothing.
#pragma once

#include <wx/string.h>

class IOpener
{
public:
    virtual ~IOpener() = default;
    // An address in the default browser.
    virtual bool OpenUrl(const wxString& url) = 0;
    // A file with the program the desktop associates with its type.
    virtual bool OpenFile(const wxString& path) = 0;
};

// The opener in use: the desktop's unless a test installed its own.
IOpener& GetOpener();
// Installs an opener (not owned) and returns the previous one; nullptr puts
// the desktop's back.
IOpener* SetOpener(IOpener* opener);
