#pragma once
// Extra int property tags declared in the text file "extags" in the program
// folder. The first line of the file is a heading; every later line is one
// record of TAB-separated fields:
//   1 type word (only "integer" declares a tag), 2 id (decimal or 0x hex),
//   3 default, 4 minimum, 5 maximum, 6 to 8 kept but unused.
// Fields are positional: every TAB separates, so an empty field keeps the
// later fields in place. A field of three or more characters in double quotes
// loses the quotes. Built-in ids always win, the first record of an id wins,
// and a record whose minimum lies above its maximum declares nothing.
#include "model/props/PropTag.h"

#include <vector>

namespace NPropId {

struct SExTagRecord
{
    wxString type;
    int id = 0;
    wxString fields[6]; // fields 3 to 8 of the line
    const wxString& GetDefaultText() const { return fields[0]; }
    const wxString& GetMinText() const { return fields[1]; }
    const wxString& GetMaxText() const { return fields[2]; }
};

typedef std::vector<SExTagRecord> ExTagTable;

// Up to eight fields of one line, quotes stripped; missing fields are empty.
std::vector<wxString> SplitExTagLine(const wxString& line);
SExTagRecord ParseExTagRecord(const wxString& line);

// Reads the records of an extags file (decoded by its byte-order mark, UTF-8
// without one). A missing, unreadable or undecodable file gives no records.
ExTagTable ReadExTagFile(const wxString& path);

// The table of the extags file in the program folder, read on first use.
const ExTagTable& GetExTagTable();

// The extra tag of an id, or null. Tags are built from the table on the first
// lookup (and again on later lookups while none could be built).
const CTagBase* FindExTag(int id);

// The folder searched for extags: the folder of the running program unless a
// test has chosen another one (an empty folder goes back to the program
// folder). Never the current directory. Choosing a folder drops the table and
// the extra tags, so the next lookup reads the file there.
wxString GetExTagFolder();
void SetExTagFolder(const wxString& folder);

} // namespace NPropId
