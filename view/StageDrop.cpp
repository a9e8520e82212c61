/*
 * Carries file drags between windows and turns a drop on the stage into page content. The data
 * object writes a 12-byte record before the file list when the private format is asked for, and
 * reads it back in SetData. The drop target first lets GetData fill that object, then HandleDrop
 * finds the view and page, converts the point and acts on the kind. A process-wide flag and a
 * token drawn once per run link the rendering of a record to its reading.
 */
#include "view/StageDrop.h"

#include "view/MainView.h"
#include "view/ViewDialogs.h"
#include "view/ViewFrame.h"
#include "foundation/base/CommandIds.h"
#include "foundation/base/UiStrings.h"
#include "model/document/ZoDocRoot.h"

#include "foundation/base/Environment.h"

#include <wx/dir.h>
#include <wx/docview.h>
#include <wx/filename.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace
{
constexpr wxChar kPrivateFormatName[] = wxT("application/x-quorvex-file-drag");

// Shared by the whole process, because the object that renders a drag and the one the drop target
// fills need not be the same. GetDataHere sets it; SetData clears it once a matching record is
// read.
bool g_producedHere = false;

// Shifting the unsigned bits fixes the byte order whatever the machine uses: 258 is stored as 2,
// 1, 0, 0.
void PutInt32(unsigned char* out, int value)
{
    const auto bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<unsigned char>(bits >> (8 * i));
}

int GetInt32(const unsigned char* in)
{
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= static_cast<uint32_t>(in[i]) << (8 * i);
    return static_cast<int>(bits);
}

// The view of the document frame the window sits in.
CMainView* FindViewOfFrame(wxWindow* window)
{
    for (; window; window = window->GetParent()) {
        // The frame test comes before the top-level test, because a document frame may itself be
        // the top-level window at which the climb ends.
        if (auto* frame = dynamic_cast<wxDocChildFrame*>(window))
            return dynamic_cast<CMainView*>(frame->GetView());
        if (window->IsTopLevel())
            break;
    }
    return nullptr;
}
}  // namespace

wxString GetMaterialFolder()
{
    wxFileName folder(zowx::GetProgramFileName());
    // Dropping the file name leaves the program's own directory, to which the material folder is
    // appended.
    folder.SetFullName(wxString());
    folder.AppendDir(UiStrings::kMaterialFolder);
    if (!wxDir::Exists(folder.GetPath()))
        return wxString();
    return folder.GetPath(wxPATH_GET_SEPARATOR);
}

// ---- CMyFileDataObject

CMyFileDataObject::CMyFileDataObject(int kind) : m_kind(kind) {}

wxDataFormat CMyFileDataObject::GetPrivateFormat()
{
    static const wxDataFormat format(kPrivateFormatName);
    return format;
}

int CMyFileDataObject::GetRunToken()
{
    static const int token = [] {
        std::random_device device;
        // Starting the range at 1 keeps a zero-filled token field from ever matching.
        std::uniform_int_distribution<int> draw(1, std::numeric_limits<int>::max());
        return draw(device);
    }();
    return token;
}

bool CMyFileDataObject::IsProducedHere()
{
    return g_producedHere;
}

wxDataFormat CMyFileDataObject::GetPreferredFormat(Direction) const
{
    return GetPrivateFormat();
}

size_t CMyFileDataObject::GetFormatCount(Direction) const
{
    return 2;
}

void CMyFileDataObject::GetAllFormats(wxDataFormat* formats, Direction) const
{
    formats[0] = GetPrivateFormat();
    formats[1] = GetFormat();
}

size_t CMyFileDataObject::GetDataSize(const wxDataFormat& format) const
{
    // The size has to agree with what GetDataHere writes: the record and then the list, so a list
    // of 100 bytes needs 112.
    if (format == GetPrivateFormat())
        return kRecordSize + wxFileDataObject::GetDataSize();
    return wxFileDataObject::GetDataSize();
}

bool CMyFileDataObject::GetDataHere(const wxDataFormat& format, void* buf) const
{
    if (format != GetPrivateFormat())
        return wxFileDataObject::GetDataHere(buf);
    g_producedHere = true;
    auto* out = static_cast<unsigned char*>(buf);
    // The second field stays 0 for plain files, as neither branch below fills it.
    std::memset(out, 0, kRecordSize);
    PutInt32(out, m_kind);
    if (m_kind == kMaterialFiles)
        PutInt32(out + 4, m_mode);
    else if (m_kind == kLibraryEntry)
        PutInt32(out + 4, m_libraryIndex);
    PutInt32(out + 8, GetRunToken());
    return wxFileDataObject::GetDataHere(out + kRecordSize);
}

void CMyFileDataObject::ClearRecord()
{
    m_kind = kPlainFiles;
    m_mode = 0;
    m_libraryIndex = 0;
}

bool CMyFileDataObject::SetData(const wxDataFormat& format, size_t len, const void* buf)
{
    // The drop target fills the same object for one drop after another. Clearing first, before any
    // return, keeps the kind, mode or index of an earlier drop from applying to this one.
    ClearRecord();
    if (format != GetPrivateFormat())
        return wxFileDataObject::SetData(len, buf);
    // A record cut short is no drag of ours: nothing to add.
    if (len < kRecordSize || !buf) {
        // The names of an earlier drop must not remain either.
        m_filenames.Clear();
        return false;
    }
    const auto* in = static_cast<const unsigned char*>(buf);
    const bool ok = wxFileDataObject::SetData(len - kRecordSize, in + kRecordSize);
    // Only a record this run rendered is read; another copy's library
    // indices and file claims mean nothing here.
    if (g_producedHere && GetInt32(in + 8) == GetRunToken()) {
        m_kind = GetInt32(in);
        if (m_kind == kMaterialFiles)
            m_mode = GetInt32(in + 4);
        else if (m_kind == kLibraryEntry)
            m_libraryIndex = GetInt32(in + 4);
        g_producedHere = false;
    }
    return ok;
}

// ---- CMainCanvasDropTarget

CMainCanvasDropTarget::CMainCanvasDropTarget(wxWindow* canvas, ViewFinder findView, const wxString& materialFolder)
    : m_canvas(canvas), m_findView(std::move(findView)), m_materialFolder(materialFolder)
{
    // The drop target owns the object given here, which replaces the plain file object that the
    // base class set up.
    SetDataObject(new CMyFileDataObject);
    SetDefaultAction(wxDragCopy);
    // The default finder searches at each drop rather than now, so the canvas may be placed in its
    // frame later.
    if (!m_findView)
        m_findView = [canvas] { return FindViewOfFrame(canvas); };
}

CMyFileDataObject* CMainCanvasDropTarget::GetFileData() const
{
    return dynamic_cast<CMyFileDataObject*>(GetDataObject());
}

wxDragResult CMainCanvasDropTarget::OnData(wxCoord x, wxCoord y, wxDragResult def)
{
    // GetData copies the dragged data into the data object through SetData; HandleDrop would
    // otherwise work on what an earlier drop left.
    if (!GetData())
        return wxDragNone;
    return HandleDrop(x, y, def);
}

wxDragResult CMainCanvasDropTarget::HandleDrop(wxCoord x, wxCoord y, wxDragResult def)
{
    CMyFileDataObject* data = GetFileData();
    CMainView* view = m_canvas && m_findView ? m_findView() : nullptr;
    if (!data || !view)
        return wxDragNone;
    // The shared pointer keeps the page alive until the drop is done.
    const std::shared_ptr<CZoPage> page = view->GetCurrentPage();
    if (!page) {
        GetViewDialogs().Beep();
        GetViewDialogs().ShowMessage(UiStrings::kMsgNoPageSelected, wxICON_EXCLAMATION);
        return wxDragNone;
    }
    IViewStage* stage = view->GetViewFrame() ? view->GetViewFrame()->GetStage() : nullptr;
    if (!stage)
        return wxDragNone;
    const wxSize size = m_canvas->GetSize();
    // When the stage cannot map the screen point, the offset from the canvas centre is used. On a
    // canvas of 800 by 600, a drop at (500, 200) gives the offset (100, -100).
    const std::pair<double, double> onPage =
        stage->ScreenPointToPage(m_canvas->ClientToScreen(wxPoint(x, y)))
            .value_or(stage->CentreOffsetToPage(static_cast<float>(x - size.GetWidth() * 0.5f),
                                                static_cast<float>(y - size.GetHeight() * 0.5f)));
    // The cast cuts towards zero, so 12.9 becomes 12 and -3.7 becomes -3.
    const wxPoint point(static_cast<int>(onPage.first), static_cast<int>(onPage.second));
    switch (data->GetKind()) {
    case CMyFileDataObject::kPlainFiles:
        if (!view->AddFiles(page, point, data->GetFilenames(), 0))
            return wxDragNone;
        break;
    case CMyFileDataObject::kMaterialFiles: {
        // The record says the files are materials: only those of the
        // program's own material folder are taken as such.
        wxArrayString materials;
        // Files from elsewhere are left out without a message; the drop is refused only when none
        // remain or the view adds nothing.
        for (const wxString& path : data->GetFilenames())
            if (IsMaterialPath(path))
                materials.Add(path);
        if (materials.empty() || !view->AddFiles(page, point, materials, data->GetMode()))
            return wxDragNone;
        break;
    }
    case CMyFileDataObject::kLibraryEntry: {
        // The index came with the drag: it must name an object of this
        // document's library.
        const auto root = view->GetDocRoot();
        // Without a root or a library the count is 0 and each index is refused; with three
        // entries, 0 to 2 pass.
        const int count = root && root->GetLibrary() ? static_cast<int>(root->GetLibrary()->size()) : 0;
        if (data->GetLibraryIndex() < 0 || data->GetLibraryIndex() >= count)
            return wxDragNone;
        view->AddLibraryItemInstance(page, point, data->GetLibraryIndex(), ID_CMD_PASTE_ITEM);
        break;
    }
    default:
        break;
    }
    return def;
}

bool CMainCanvasDropTarget::IsMaterialPath(const wxString& path) const
{
    // An empty folder has to be refused here, because with the separator added below it would
    // become a prefix that matches unrelated paths.
    if (m_materialFolder.empty() || path.empty() || path.find(wxUniChar(0)) != wxString::npos)
        return false;
    wxFileName name(path);
    if (!name.IsAbsolute())
        return false;
    // Dots are resolved before the comparison, since a path can start with the folder and still
    // climb out of it through a parent step.
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_TILDE);
    wxString folder = m_materialFolder;
    // The closing separator keeps a sibling folder whose name merely begins with the same letters
    // from matching.
    if (!wxFileName::IsPathSeparator(folder.Last()))
        folder += wxFileName::GetPathSeparator();
    // The length test leaves out the folder itself.
    return name.GetFullPath().StartsWith(folder) && name.GetFullPath().length() > folder.length();
}
