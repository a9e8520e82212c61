#include "dialogs/TemplateListView.h"

#include "foundation/base/UiStrings.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/imaglist.h>
#include <wx/log.h>

#include <algorithm>

namespace
{
constexpr wxChar kThumbnailFolder[] = wxT("thumbnail");
constexpr wxChar kDocFolder[] = wxT("doc");
// Room between icons beside the icon itself.
constexpr int kSpacingBeside = 10;
const wxChar* const kPictureExtensions[] = {wxT("bmp"), wxT("jpg"), wxT("jpeg"), wxT("gif"), wxT("png"), wxT("xpm")};

bool IsPictureName(const wxString& name)
{
    const wxString extension = wxFileName(name).GetExt().Lower();
    return std::any_of(std::begin(kPictureExtensions), std::end(kPictureExtensions),
                       [&extension](const wxChar* known) { return extension == known; });
}

int IconSide(int side)
{
    return side > 0 ? side : CTemplateListView::kDefaultIconSize;
}
}  // namespace

CTemplateListView::CTemplateListView(const wxString& name, wxWindowID id, const wxSize& iconSize, wxWindow* parent,
                                     const wxSize& size)
    : wxListView(parent, id, wxDefaultPosition, size, wxLC_ICON | wxLC_AUTOARRANGE | wxLC_SINGLE_SEL,
                 wxDefaultValidator, name),
      m_iconSize(IconSide(iconSize.GetWidth()), IconSide(iconSize.GetHeight()))
{
    SetItemSpacing(m_iconSize.GetWidth() + kSpacingBeside);
}

CTemplateListView::~CTemplateListView() = default;

void CTemplateListView::SetIconSize(int width, int height)
{
    m_iconSize = wxSize(IconSide(width), IconSide(height));
}

void CTemplateListView::Clear()
{
    DeleteAllItems();
    m_paths.clear();
    SetImageList(nullptr, wxIMAGE_LIST_NORMAL);
}

void CTemplateListView::Fill(const wxString& folder, bool showLabels)
{
    Clear();
    const wxString thumbs = folder + wxFileName::GetPathSeparator() + kThumbnailFolder;
    wxDir dir;
    if (!wxDir::Exists(thumbs) || !dir.Open(thumbs))
        return;
    std::vector<wxString> names;
    wxString name;
    for (bool more = dir.GetFirst(&name, wxString(), wxDIR_FILES); more; more = dir.GetNext(&name))
        if (IsPictureName(name))
            names.push_back(name);
    std::sort(names.begin(), names.end());
    wxImageList* images = nullptr;
    for (const wxString& file : names) {
        wxImage picture;
        {
            wxLogNull quiet;
            if (!picture.LoadFile(thumbs + wxFileName::GetPathSeparator() + file, wxBITMAP_TYPE_ANY))
                continue;
        }
        if (!images) {
            images = new wxImageList(m_iconSize.GetWidth(), m_iconSize.GetHeight(), true, 1);
            AssignImageList(images, wxIMAGE_LIST_NORMAL);
        }
        const int image = images->Add(wxBitmap(picture.Scale(m_iconSize.GetWidth(), m_iconSize.GetHeight())));
        const wxString base = wxFileName(file).GetName();
        wxFileName data(folder + wxFileName::GetPathSeparator() + kDocFolder, base, UiStrings::kTemplateExtension);
        const long index = InsertItem(GetItemCount(), showLabels ? base : wxString(), image);
        if (index >= 0) {
            m_paths.resize(static_cast<size_t>(GetItemCount()));
            m_paths[static_cast<size_t>(index)] = data.GetFullPath();
        }
    }
}

wxString CTemplateListView::GetItemPath(long index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_paths.size())
        return wxString();
    return m_paths[static_cast<size_t>(index)];
}
