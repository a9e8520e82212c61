#pragma once
// The icon list of the template chooser: one thumbnail per picture in the
// folder's "thumbnail" sub-folder, standing for the template document of
// the same name in its "doc" sub-folder.
#include <wx/listctrl.h>

#include <vector>

class CTemplateListView : public wxListView
{
public:
    static constexpr int kDefaultIconSize = 48;

    CTemplateListView(const wxString& name, wxWindowID id, const wxSize& iconSize, wxWindow* parent,
                      const wxSize& size);
    ~CTemplateListView() override;

    // Lists the thumbnails of folder/thumbnail (bmp, jpg, jpeg, gif, png,
    // xpm; by name), each scaled to the icon size; unreadable pictures and
    // other files are skipped. With labels, each item shows its template's
    // name.
    void Fill(const wxString& folder, bool showLabels);
    void Clear();

    wxSize GetIconSize() const { return m_iconSize; }
    void SetIconSize(int width, int height);
    // The template document of the item: folder/doc/name.zoft; empty for an
    // index outside the list.
    wxString GetItemPath(long index) const;

private:
    wxSize m_iconSize;
    std::vector<wxString> m_paths;
};
