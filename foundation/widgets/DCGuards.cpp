#include "foundation/widgets/DCGuards.h"

#include <wx/region.h>
#include <wx/window.h>

#include <algorithm>
#include <vector>

namespace zowx {

CDCSaver::CDCSaver(wxDC& dc) : m_dc(&dc)
{
}

CDCSaver::~CDCSaver()
{
    for (auto it = m_savers.rbegin(); it != m_savers.rend(); ++it) {
        (*it)->Restore(*m_dc);
        it->reset();
    }
}

CDCSaver& CDCSaver::Add(std::unique_ptr<saverbase> s)
{
    m_savers.push_back(std::move(s));
    return *this;
}

CDCSaver& CDCSaver::SaveFont()
{
    return Add(std::make_unique<saver<wxFont>>([](wxDC& dc) { return dc.GetFont(); },
                                               [](wxDC& dc, const wxFont& v) { dc.SetFont(v); }));
}

CDCSaver& CDCSaver::SavePen()
{
    return Add(std::make_unique<saver<wxPen>>([](wxDC& dc) { return dc.GetPen(); },
                                              [](wxDC& dc, const wxPen& v) { dc.SetPen(v); }));
}

CDCSaver& CDCSaver::SaveBrush()
{
    return Add(std::make_unique<saver<wxBrush>>(
        [](wxDC& dc) { return dc.GetBrush(); }, [](wxDC& dc, const wxBrush& v) { dc.SetBrush(v); }));
}

CDCSaver& CDCSaver::SaveTextForeground()
{
    return Add(std::make_unique<saver<wxColour>>(
        [](wxDC& dc) { return dc.GetTextForeground(); },
        [](wxDC& dc, const wxColour& v) { dc.SetTextForeground(v); }));
}

CDCSaver& CDCSaver::SaveTextBackground()
{
    return Add(std::make_unique<saver<wxColour>>(
        [](wxDC& dc) { return dc.GetTextBackground(); },
        [](wxDC& dc, const wxColour& v) { dc.SetTextBackground(v); }));
}

void CDCSaver::Save()
{
    for (auto& s : m_savers)
        s->Capture(*m_dc);
}

namespace {

// The rev clippers alive now, oldest first (GUI thread only). A DC tells
// only the box of its clipping, which has no holes: those of enclosing
// clippers are put back from here.
std::vector<CDCRevClipper*>& LiveRevClippers()
{
    static std::vector<CDCRevClipper*> live;
    return live;
}

} // namespace

CDCRevClipper::CDCRevClipper(wxDC& dc, const wxRect& r)
    : m_dc(&dc), m_region(-6000, -6000, 12000, 12000)
{
    m_hadClip = dc.GetClippingBox(m_previousClip);
    m_region.Subtract(wxRegion(r));
    // Intersected with the clipping already in force.
    dc.SetDeviceClippingRegion(m_region);
    LiveRevClippers().push_back(this);
}

CDCRevClipper::~CDCRevClipper()
{
    auto& live = LiveRevClippers();
    const auto self = std::find(live.begin(), live.end(), this);
    // Removing the clipping alone would also drop a clip that an outer block
    // set; put back the one in force before.
    m_dc->DestroyClippingRegion();
    if (m_hadClip)
        m_dc->SetClippingRegion(m_previousClip);
    for (auto it = live.begin(); it != self; ++it)
        if ((*it)->m_dc == m_dc)
            m_dc->SetDeviceClippingRegion((*it)->m_region);
    if (self != live.end())
        live.erase(self);
}

CFreezeAndThaw::CFreezeAndThaw(wxWindow* window) : m_window(window)
{
    if (m_window)
        m_window->Freeze();
}

CFreezeAndThaw::~CFreezeAndThaw()
{
    if (m_window)
        m_window->Thaw();
}

void MakeComposited(wxWindow*)
{
}

} // namespace zowx
