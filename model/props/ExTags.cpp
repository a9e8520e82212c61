/*
 * Turns the records of a tab-separated text file into int tags that can be looked up by id.
 * FindExTag builds the tags when it holds none, for which it asks GetExTagTable for the records,
 * and that reads and parses the file once. Folder, table and tags sit in one state shared by the
 * whole process, which SetExTagFolder resets. Ids are not compared with the built-in ones here;
 * GetTag sees to that by asking for the built-in tag first.
 */
#include "model/props/ExTags.h"

#include "foundation/base/Environment.h"
#include "foundation/base/Names.h"

#include <wx/convauto.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <map>

namespace NPropId {
namespace {

const size_t kMaxFields = 8;

struct SExTagState
{
    bool folderChosen = false;
    wxString folder;
    bool tableRead = false;
    ExTagTable table;
    std::map<int, std::shared_ptr<CTagBase>> tags;
};

SExTagState& State()
{
    static SExTagState state;
    return state;
}

wxString StripQuotes(const wxString& field)
{
    if (field.length() >= 3 && field[0] == '"' && field.Last() == '"')
        return field.Mid(1, field.length() - 2);
    return field;
}

void BuildExTags()
{
    SExTagState& s = State();
    for (const SExTagRecord& r : GetExTagTable()) {
        // Only a record that became a tag takes its id, so one skipped for its range leaves the id
        // free for a later record. The type word must match exactly, including case.
        if (r.type != "integer" || s.tags.count(r.id))
            continue;
        const int def = zowx::StringToInt(r.GetDefaultText());
        const int lo = zowx::StringToInt(r.GetMinText());
        const int hi = zowx::StringToInt(r.GetMaxText());
        if (lo > hi)
            continue; // no value could satisfy such a range
        // The default is not checked against the range: a default of 200 with the range 0 to 100
        // is still answered as 200.
        s.tags[r.id] = std::make_shared<TTag<int>>(r.id, def, lo, hi);
    }
}

} // namespace

std::vector<wxString> SplitExTagLine(const wxString& line)
{
    std::vector<wxString> fields;
    wxString current;
    for (wxString::const_iterator it = line.begin(); it != line.end(); ++it) {
        if (*it == '\t') {
            fields.push_back(StripQuotes(current));
            current.clear();
            if (fields.size() == kMaxFields)
                break;
        } else {
            current += *it;
        }
    }
    // The last field has no TAB behind it and is added here. After an eighth TAB the list is
    // already full, and the rest of the line has been dropped.
    if (fields.size() < kMaxFields)
        fields.push_back(StripQuotes(current));
    // Padding to eight fields lets ParseExTagRecord index f[0] to f[7] even for an empty line.
    fields.resize(kMaxFields);
    return fields;
}

SExTagRecord ParseExTagRecord(const wxString& line)
{
    const std::vector<wxString> f = SplitExTagLine(line);
    SExTagRecord r;
    r.type = f[0];
    r.id = zowx::StringToInt(f[1]);
    for (size_t i = 0; i < 6; ++i)
        r.fields[i] = f[i + 2];
    return r;
}

ExTagTable ReadExTagFile(const wxString& path)
{
    ExTagTable table;
    if (!wxFileName::FileExists(path))
        return table;
    wxFFile file;
    {
        wxLogNull quiet; // an unreadable file simply declares nothing
        if (!file.Open(path, "rb"))
            return table;
    }
    wxString text;
    {
        wxLogNull quiet;
        wxConvAuto conv;
        if (!file.ReadAll(&text, conv))
            return table;
    }
    // Lines end at CR LF, LF or CR; the first line is a heading.
    size_t start = 0;
    bool first = true;
    const size_t n = text.length();
    // Runs one step past the text so that a last line without a line break still becomes a record.
    for (size_t i = 0; i <= n; ++i) {
        const bool atEnd = i == n;
        const wxUniChar c = atEnd ? wxUniChar(0) : text[i];
        if (!atEnd && c != '\r' && c != '\n')
            continue;
        // For the text H, LF, A, LF the last round has start and n both at 4 and stops here;
        // otherwise an empty record would follow A.
        if (atEnd && start == n && !first)
            break; // no record after a final line break
        if (!first)
            table.push_back(ParseExTagRecord(text.Mid(start, i - start)));
        first = false;
        if (!atEnd && c == '\r' && i + 1 < n && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    return table;
}

const ExTagTable& GetExTagTable()
{
    SExTagState& s = State();
    if (!s.tableRead) {
        // Set before the read, so a missing file is not tried again on each lookup.
        s.tableRead = true;
        s.table = ReadExTagFile(wxFileName(GetExTagFolder(), "extags").GetFullPath());
    }
    return s.table;
}

const CTagBase* FindExTag(int id)
{
    SExTagState& s = State();
    if (s.tags.empty())
        BuildExTags();
    const auto it = s.tags.find(id);
    return it != s.tags.end() ? it->second.get() : nullptr;
}

wxString GetExTagFolder()
{
    const SExTagState& s = State();
    if (s.folderChosen)
        return s.folder;
    return wxFileName(zowx::GetProgramFileName()).GetPath();
}

void SetExTagFolder(const wxString& folder)
{
    SExTagState& s = State();
    s.folderChosen = !folder.empty();
    s.folder = folder;
    s.tableRead = false;
    s.table.clear();
    // This destroys the tags, so a pointer obtained from FindExTag before the call must not be
    // used after it.
    s.tags.clear();
}

} // namespace NPropId
