/*
 * Shows folders of thumbnails as icon lists in which each item carries the path of the data file
 * it stands for. The base class loads and scales the pictures, and its subclasses derive the data
 * path from the thumbnail's path. Those paths are heap strings held as item data, so items must be
 * removed through Clear, which also runs before each refill and on destruction. The material list
 * further turns an activated item into a menu command for its parent, and a press followed by
 * enough movement into a copy drag.
 */
#include "dialogs/TemplateListView.h"

#include "view/StageDrop.h"
#include "foundation/base/PictureFiles.h"
#include "foundation/base/CommandIds.h"
#include "foundation/base/FileNames.h"
#include "foundation/base/UiStrings.h"

#include <wx/dir.h>
#include <wx/dnd.h>
#include <wx/filename.h>
#include <wx/imaglist.h>
#include <wx/log.h>
#include <wx/settings.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
const wxChar* const kPictureExtensions[] = {wxT("bmp"), wxT("jpg"), wxT("jpeg"), wxT("gif"), wxT("png"), wxT("xpm")};
constexpr wxChar kMovieSuffix[] = wxT("movie");

// The extension is lowered before the comparison, so "A.JPG" passes; a name without an extension
// does not.
bool IsPictureName(const wxString& name)
{
    const wxString extension = wxFileName(name).GetExt().Lower();
    return std::any_of(std::begin(kPictureExtensions), std::end(kPictureExtensions),
                       [&extension](const wxChar* known) { return extension == known; });
}

// Zero and negative sides, such as the -1 of wxDefaultSize, become the default size, so the
// scaling and the image list get positive sides.
int IconSide(int side)
{
    return side > 0 ? side : CFileThumbListView::kDefaultIconSize;
}

// A mask that shows the whole icon.
wxBitmap MakeOpaqueMask(int width, int height)
{
    // White marks the opaque part of a wxWidgets mask. One white pixel is scaled up to the icon
    // size and converted to a bitmap of depth 1.
    wxImage white(1, 1);
    white.SetRGB(0, 0, 255, 255, 255);
    return wxBitmap(white.Scale(width, height), 1);
}

// The folder of the thumbnail's folder, where the data sub-folders are.
wxFileName CategoryOf(const wxString& thumbnail)
{
    // For "/lib/Cars/small/a.png", clearing the file name leaves "/lib/Cars/small/", and removing
    // the last folder gives "/lib/Cars/".
    wxFileName folder(thumbnail);
    folder.SetFullName(wxString());
    if (folder.GetDirCount() > 0)
        folder.RemoveLastDir();
    return folder;
}

// Swaps the thumbnail's folder for a sibling and keeps the base name: "/lib/Cars/small/a.png" with
// "data" and "xyz" gives "/lib/Cars/data/a.xyz". An empty extension keeps the thumbnail's own,
// here "png". Whether the file exists is not checked.
wxString DataFileIn(const wxString& thumbnail, const wxString& subFolder, const wxString& extension)
{
    wxFileName data = CategoryOf(thumbnail);
    data.AppendDir(subFolder);
    const wxFileName picture(thumbnail);
    data.SetName(picture.GetName());
    data.SetExt(extension.empty() ? picture.GetExt() : extension);
    return data.GetFullPath();
}
}  // namespace

// ---- CFileThumbListView

CFileThumbListView::CFileThumbListView(wxWindow* parent, const wxSize& iconSize, const wxSize& size, long style,
                                       const wxString& name, wxWindowID id)
    : wxListView(parent, id, wxDefaultPosition, size, style, wxDefaultValidator, name),
      m_iconSize(IconSide(iconSize.GetWidth()), IconSide(iconSize.GetHeight()))
{
    SetItemSpacing(m_iconSize.GetWidth() + kSpacingBeside);
}

CFileThumbListView::~CFileThumbListView()
{
    // The list control does not know that its item data are strings, so they are freed here, while
    // the items still exist.
    Clear();
}

void CFileThumbListView::SetIconSize(int width, int height)
{
    // Used by the next Fill; pictures already in the list keep their size.
    m_iconSize = wxSize(IconSide(width), IconSide(height));
}

void CFileThumbListView::Clear()
{
    for (long i = 0; i < GetItemCount(); ++i) {
        // Each item owns its string. The data is zeroed after the delete so that no item holds a
        // dangling pointer while the items are being removed.
        delete reinterpret_cast<wxString*>(GetItemData(i));
        SetItemPtrData(i, 0);
    }
    DeleteAllItems();
    // Fill handed the image list to the control with AssignImageList, so taking it away here also
    // frees it.
    SetImageList(nullptr, wxIMAGE_LIST_NORMAL);
}

wxString CFileThumbListView::GetDataFile(const wxString&) const
{
    return wxString();
}

void CFileThumbListView::Fill(const wxString& folder, bool showLabels)
{
    // Comes before the folder test, so a missing or unreadable folder leaves an empty list, not
    // the previous folder's items.
    Clear();
    const wxString thumbs = folder + wxFileName::GetPathSeparator() + UiStrings::kThumbnailFolder;
    wxDir dir;
    // wxDir::Open logs an error for a missing folder; testing first keeps that case quiet.
    if (!wxDir::Exists(thumbs) || !dir.Open(thumbs))
        return;
    std::vector<wxString> names;
    wxString name;
    for (bool more = dir.GetFirst(&name, wxString(), wxDIR_FILES); more; more = dir.GetNext(&name))
        if (IsPictureName(name))
            names.push_back(name);
    // The file system's order differs from one system to the next; by name
    // the lists read the same everywhere.
    std::sort(names.begin(), names.end());
    wxImageList* images = nullptr;
    const wxBitmap mask = MakeOpaqueMask(m_iconSize.GetWidth(), m_iconSize.GetHeight());
    for (const wxString& file : names) {
        const wxString path = thumbs + wxFileName::GetPathSeparator() + file;
        const wxImage picture = zowx::LoadPictureFile(path).image;
        // A picture that cannot be loaded gets neither an image nor an item, so the item count can
        // be lower than the number of names.
        if (!picture.IsOk())
            continue;
        // Created at the first usable picture, so a folder without one leaves the control with no
        // image list. The control owns it from here on; the pointer is kept only to add more
        // images.
        if (!images) {
            images = new wxImageList(m_iconSize.GetWidth(), m_iconSize.GetHeight(), true, 1);
            AssignImageList(images, wxIMAGE_LIST_NORMAL);
        }
        // An image list needs pictures of one size, so each is stretched to the icon size without
        // regard to its proportions: 640 by 480 becomes square in a square icon.
        const int image = images->Add(wxBitmap(picture.Scale(m_iconSize.GetWidth(), m_iconSize.GetHeight())), mask);
        const wxString data = GetDataFile(path);
        // A name that is not UTF-8 shows its stray bytes as the replacement
        // character, as every shown file name does.
        const long index = InsertItem(GetItemCount(),
                                      showLabels ? zowx::ShownFileName(wxFileName(data).GetName()) : wxString(), image);
        // A failed insertion returns -1; the string is allocated only after this test, so there is
        // always an item to own it.
        if (index >= 0)
            SetItemPtrData(index, reinterpret_cast<wxUIntPtr>(new wxString(data)));
    }
}

wxString CFileThumbListView::GetItemPath(long index) const
{
    // Accepts the -1 that stands for no item; the callers take the empty path as nothing to add or
    // drag.
    if (index < 0 || index >= GetItemCount())
        return wxString();
    const auto* path = reinterpret_cast<const wxString*>(GetItemData(index));
    return path ? *path : wxString();
}

// ---- CMaterialListView

// clang-format off
wxBEGIN_EVENT_TABLE(CMaterialListView, CFileThumbListView)
    EVT_LIST_ITEM_ACTIVATED(wxID_ANY, CMaterialListView::OnActivated)
    EVT_LIST_BEGIN_DRAG(wxID_ANY, CMaterialListView::OnBeginDrag)
wxEND_EVENT_TABLE()
    // clang-format on

    CMaterialListView::CMaterialListView(wxWindow* parent, const wxSize& iconSize, const wxString& name)
    : CFileThumbListView(parent, iconSize, wxDefaultSize, wxLC_ICON | wxLC_AUTOARRANGE | wxLC_SINGLE_SEL | wxNO_BORDER,
                         name)
{
    // The list's own drag starts only when the pointer is still on the
    // picture at its third move; a quick start leaves the picture before
    // that. The presses and moves reach the list before its inner window.
    Bind(wxEVT_LEFT_DOWN, &CMaterialListView::OnPress, this);
    Bind(wxEVT_MOTION, &CMaterialListView::OnMotion, this);
}

wxString CMaterialListView::GetDataFile(const wxString& thumbnail) const
{
    const wxFileName category = CategoryOf(thumbnail);
    // Last() may not be called on an empty array, hence the count test.
    const wxString folderName = category.GetDirCount() > 0 ? category.GetDirs().Last() : wxString();
    // A category folder whose name ends in "movie" in any case, such as "MyMovie", holds data
    // files with the component extension; in other folders the data file has the thumbnail's
    // extension.
    const bool movie = folderName.Lower().EndsWith(kMovieSuffix);
    return DataFileIn(thumbnail, UiStrings::kImageFolder, movie ? UiStrings::kComponentExtension : wxString());
}

void CMaterialListView::AddMaterial(long index)
{
    const wxString path = GetItemPath(index);
    // Only kinds up to 1 are sent as a command; a higher kind does nothing on activation but can
    // still be dragged.
    if (path.empty() || GetMaterialKind() > 1 || !GetParent())
        return;
    wxCommandEvent add(wxEVT_MENU, ID_ADD_MATERIAL_ITEM);
    add.SetEventObject(this);
    add.SetInt(GetMaterialKind());
    add.SetString(path);
    // The event carries the kind as its int and the data path as its string. ProcessEvent runs the
    // handler before it returns, so the local event object is enough.
    GetParent()->GetEventHandler()->ProcessEvent(add);
}

// The caller owns the result; null means that the item has no path.
CMyFileDataObject* CMaterialListView::MakeDragData(long index) const
{
    const wxString path = GetItemPath(index);
    if (path.empty())
        return nullptr;
    auto* data = new CMyFileDataObject(CMyFileDataObject::kMaterialFiles);
    data->SetMode(GetMaterialKind());
    data->AddFile(path);
    return data;
}

void CMaterialListView::OnActivated(wxListEvent& event)
{
    // Space activates too on some platforms; it is no request to add.
    if (wxGetKeyState(WXK_SPACE))
        return;
    AddMaterial(event.GetIndex());
}

void CMaterialListView::OnBeginDrag(wxListEvent& event)
{
    // The list may report its own drag for a press that OnMotion has already turned into one; the
    // flag stops a second drag.
    if (!m_dragged)
        DragMaterial(event.GetIndex());
}

void CMaterialListView::OnPress(wxMouseEvent& event)
{
    int flags = 0;
    m_pressedItem = HitTest(event.GetPosition(), flags);
    m_pressPoint = event.GetPosition();
    // A new press allows one new drag. The event is skipped so that the list still handles the
    // click and selects the item.
    m_dragged = false;
    event.Skip();
}

void CMaterialListView::OnMotion(wxMouseEvent& event)
{
    const wxPoint moved = event.GetPosition() - m_pressPoint;
    // GetMetric returns -1 where the system has no such value, so the constant serves as the lower
    // bound.
    const int slackX = std::max(wxSystemSettings::GetMetric(wxSYS_DRAG_X, this), kLeastDragSlack);
    const int slackY = std::max(wxSystemSettings::GetMetric(wxSYS_DRAG_Y, this), kLeastDragSlack);
    // Either axis is enough: with a slack of 4, a move of (4, 1) starts a drag and one of (3, 3)
    // does not.
    const bool away = std::abs(moved.x) >= slackX || std::abs(moved.y) >= slackY;
    if (!event.LeftIsDown() || m_dragged || m_pressedItem == wxNOT_FOUND || !away) {
        event.Skip();
        return;
    }
    // Handled: the list does not start a drag of its own for this press.
    DragMaterial(m_pressedItem);
}

void CMaterialListView::DragMaterial(long index)
{
    // Set before the drag because DoDragDrop returns only when the drag is over. It also stays set
    // when there is no data, so further moves of the same press do not try again.
    m_dragged = true;
    const std::unique_ptr<CMyFileDataObject> data(MakeDragData(index));
    if (!data)
        return;
    // The source only refers to the data and does not delete it; declared later, it is destroyed
    // first, while the data is still alive.
    wxDropSource source(*data, this);
    source.DoDragDrop(wxDrag_CopyOnly);
}

// ---- the template lists

CTemplateListView::CTemplateListView(const wxString& name, wxWindowID id, const wxSize& iconSize, wxWindow* parent,
                                     const wxSize& size)
    : CFileThumbListView(parent, iconSize, size, wxLC_ICON | wxLC_AUTOARRANGE | wxLC_SINGLE_SEL, name, id)
{}

// Templates have an extension of their own, so the thumbnail's picture format plays no part in the
// path.
wxString CTemplateListView::GetDataFile(const wxString& thumbnail) const
{
    return DataFileIn(thumbnail, UiStrings::kDocFolder, UiStrings::kTemplateExtension);
}

CDigicamTemplateListView::CDigicamTemplateListView(const wxString& name, const wxSize& iconSize, wxWindow* parent,
                                                   const wxSize& size)
    : CFileThumbListView(parent, iconSize, size, wxLC_ICON | wxLC_AUTOARRANGE | wxLC_SINGLE_SEL, name)
{}

// Looks in the same sub-folder as CTemplateListView and differs only in the extension.
wxString CDigicamTemplateListView::GetDataFile(const wxString& thumbnail) const
{
    return DataFileIn(thumbnail, UiStrings::kDocFolder, UiStrings::kAlbumTemplateExtension);
}
