#pragma once
// The icon lists of folders of thumbnails: every picture of a folder's
// "thumbnail" sub-folder stands for a data file in a sibling sub-folder. The
// material list, the template chooser's list and the photo wizard's template
// list differ only in where that data file lies.
#include <wx/listctrl.h>

class CMyFileDataObject;

// Marks the lists whose items stand for files of a kind of part.
namespace NMaterialListView
{
struct SPartsTypeKeeper
{
};
}  // namespace NMaterialListView

class CFileThumbListView : public wxListView, public NMaterialListView::SPartsTypeKeeper
{
public:
    static constexpr int kDefaultIconSize = 48;
    // Room between icons beside and below the icon itself.
    static constexpr int kSpacingBeside = 10;
    static constexpr int kSpacingBelow = 20;

    // A non-positive icon side means 48.
    CFileThumbListView(wxWindow* parent, const wxSize& iconSize, const wxSize& size, long style, const wxString& name,
                       wxWindowID id = wxID_ANY);
    ~CFileThumbListView() override;

    // Lists the pictures of folder/thumbnail (bmp, jpg, jpeg, gif, png, xpm
    // in any letter case), each scaled to the icon size; pictures that do
    // not load and other files are skipped. With labels each item shows its
    // data file's name.
    virtual void Fill(const wxString& folder, bool showLabels);
    // Frees every item's path, the items and the image list.
    virtual void Clear();
    virtual wxSize GetIconSize() const { return m_iconSize; }
    // Takes effect at the next Fill.
    virtual void SetIconSize(int width, int height);
    // The data file of the item; empty for an index outside the list.
    virtual wxString GetItemPath(long index) const;
    // The data file of the thumbnail at the path; each list has its own.
    virtual wxString GetDataFile(const wxString& thumbnail) const;

    // 0, or 1 while the list shows a background category.
    int GetMaterialKind() const { return m_materialKind; }
    void SetMaterialKind(int kind) { m_materialKind = kind; }

private:
    int m_materialKind = 0;
    wxSize m_iconSize;
};

// The material pane's thumbnails: folder/image/name.ext, or name.zofc in a
// category whose folder name ends with "movie".
class CMaterialListView : public CFileThumbListView
{
public:
    CMaterialListView(wxWindow* parent, const wxSize& iconSize, const wxString& name);
    wxString GetDataFile(const wxString& thumbnail) const override;

    // Adds the material at the centre of the current page, as activating it
    // does: the add-material command goes to the parent window.
    void AddMaterial(long index);
    // What dragging the material carries: its one file and the material
    // kind; null without a material at the index.
    CMyFileDataObject* MakeDragData(long index) const;

private:
    // Pixels the pointer moves with the button held before a drag starts,
    // at least, whatever the system says.
    static constexpr int kLeastDragSlack = 3;

    void OnActivated(wxListEvent& event);
    void OnBeginDrag(wxListEvent& event);
    void OnPress(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    // Runs the drag of the material; once per press.
    void DragMaterial(long index);

    long m_pressedItem = wxNOT_FOUND;
    wxPoint m_pressPoint;
    bool m_dragged = false;

    wxDECLARE_EVENT_TABLE();
};

// The template chooser's list: folder/doc/name.zoft.
class CTemplateListView : public CFileThumbListView
{
public:
    CTemplateListView(const wxString& name, wxWindowID id, const wxSize& iconSize, wxWindow* parent,
                      const wxSize& size);
    wxString GetDataFile(const wxString& thumbnail) const override;
};

// The photo wizard's template list: folder/doc/name.zofd.
class CDigicamTemplateListView : public CFileThumbListView
{
public:
    CDigicamTemplateListView(const wxString& name, const wxSize& iconSize, wxWindow* parent, const wxSize& size);
    wxString GetDataFile(const wxString& thumbnail) const override;
};
