#pragma once
// Builders of the frame's strips: band fillers (a slice of a 2-pixel band
// picture stretched to fill the gaps between elements), picture buttons, the
// elements centred on a band, and the tool panel across the top of the
// frame.
#include <wx/generic/statbmpg.h>
#include <wx/image.h>
#include <wx/string.h>

#include <utility>

class CDropMenuBitmapButton;
class CMyBitmapButton;
class wxMenu;
class wxPanel;
class wxSizer;
class wxWindow;

// The four faces of one picture button, as accessors of the built-in
// pictures.
struct SButtonImageSet
{
    wxImage (*normal)();
    wxImage (*pressed)();
    wxImage (*disabled)();
    wxImage (*hover)();
};

// The set whose members are GetPrefixNormal, GetPrefixPressed, ...
#define QZ_BUTTON_IMAGE_SET(prefix)                                                                                    \
    SButtonImageSet                                                                                                    \
    {                                                                                                                  \
        &Get##prefix##Normal, &Get##prefix##Pressed, &Get##prefix##Disabled, &Get##prefix##Hover                       \
    }

namespace NToolPanelCreator
{

// A band filler: rescales its picture to every new size, and hands mouse
// events to its parent, so a click on a filler counts as one on the panel.
class CExpandBitmap : public wxGenericStaticBitmap
{
public:
    CExpandBitmap(wxWindow* parent, const wxBitmap& bitmap);

    bool ProcessEvent(wxEvent& event) override;

private:
    void OnSize(wxSizeEvent& event);

    wxDECLARE_EVENT_TABLE();
};

// A filler of the image at (width, height): a negative size or an expanding
// direction keeps the image's own size in that direction. In a horizontal
// box sizer expand-x gives proportion 1 and expand-y wxEXPAND; in any other
// sizer expand-y gives proportion 1 and expand-x wxEXPAND.
CExpandBitmap* AddExpandBitmap(int width, int height, wxSizer* sizer, wxWindow* parent, bool expandX, bool expandY,
                               const wxImage& image);

// A picture button (window name "button") with its four faces, tool tip and
// status help; added to the sizer, when given, with proportion 0 and border
// 0.
CMyBitmapButton* AddBitmapButton(wxSizer* sizer, wxWindow* owner, wxWindow* parent, int id, int sizerFlags,
                                 const wxImage& normal, const wxImage& pressed, const wxImage& disabled,
                                 const wxImage& hover, const wxString& toolTip, const wxString& helpText);
CMyBitmapButton* AddBitmapButton(wxSizer* sizer, wxWindow* owner, wxWindow* parent, int id, int sizerFlags,
                                 const SButtonImageSet& images, const wxString& toolTip, const wxString& helpText);

// A button that drops the menu (which it then owns); the caller places it.
CDropMenuBitmapButton* AddDropMenuButton(wxMenu* menu, wxWindow* owner, wxWindow* parent, const wxImage& normal,
                                         const wxImage& pressed, const wxImage& disabled, const wxImage& hover);

// A panel framed by two stretched edge pictures, and the horizontal sizer
// between them that takes the panel's elements.
std::pair<wxSizer*, wxPanel*> CreateBandPanel(wxWindow* parent, const wxImage& topEdge, const wxImage& bottomEdge);

// The tool panel of the frame: file, edit, preview, publishing, animation,
// upload and window-size buttons.
wxPanel* CreateToolPanel(wxWindow* owner);

}  // namespace NToolPanelCreator

// Adds the window (or the sizer) to the sizer in a column between a slice of
// the band above it and the rest of the band below it, so that it sits
// vertically centred on the band.
void AddWindowCentredOnBand(wxSizer* sizer, wxWindow* window, const wxImage& band);
void AddSizerCentredOnBand(wxSizer* sizer, wxSizer* inner, wxWindow* parent, const wxImage& band);
