// Document files for the shell's tests: a new document as the program saves
// it.
#pragma once

#include "commands/ZoFlashDocument.h"

#include <gtest/gtest.h>
#include <wx/wfstream.h>

inline void WriteDocumentFile(const wxString& path)
{
    CZoFlashDocument doc;
    wxFileOutputStream out(path);
    ASSERT_TRUE(out.IsOk()) << path;
    ASSERT_TRUE(doc.SaveToStream(out)) << path;
}
