// Scope guards for drawing-context attributes and window state: whatever a
// block changes is put back on every way out of it, exceptions included.
#pragma once

#include <boost/noncopyable.hpp>
#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/pen.h>
#include <wx/region.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class wxWindow;

namespace zowx {

// Register the attributes to keep, call Save, then change the DC freely. On
// destruction the attributes are restored from the last registered to the
// first. An attribute whose value was never captured is left alone.
class CDCSaver : boost::noncopyable
{
public:
    class saverbase : boost::noncopyable
    {
    public:
        virtual void Capture(wxDC& dc) = 0;
        virtual void Restore(wxDC& dc) = 0;
        virtual ~saverbase() = default;
    };

    template <typename T>
    class saver : public saverbase
    {
    public:
        saver(std::function<T(wxDC&)> getter, std::function<void(wxDC&, const T&)> setter)
            : m_getter(std::move(getter)), m_setter(std::move(setter))
        {
        }
        void Capture(wxDC& dc) override { m_value = m_getter(dc); }
        void Restore(wxDC& dc) override
        {
            if (m_value)
                m_setter(dc, *m_value);
        }

    private:
        std::function<T(wxDC&)> m_getter;
        std::function<void(wxDC&, const T&)> m_setter;
        std::optional<T> m_value;
    };

    explicit CDCSaver(wxDC& dc);
    virtual ~CDCSaver();

    CDCSaver& SaveFont();
    CDCSaver& SavePen();
    CDCSaver& SaveBrush();
    CDCSaver& SaveTextForeground();
    CDCSaver& SaveTextBackground();

    // Captures the current value of every registered attribute; may be
    // called again to take the then current values.
    void Save();

private:
    CDCSaver& Add(std::unique_ptr<saverbase> s);

    wxDC* m_dc;
    std::vector<std::unique_ptr<saverbase>> m_savers;
};

// Leaves everything drawable except the rectangle r (device coordinates)
// within the clipping already in force; on destruction the clipping that
// was in force before is restored, the holes of enclosing clippers on the
// same DC included.
class CDCRevClipper
{
public:
    CDCRevClipper(wxDC& dc, const wxRect& r);
    virtual ~CDCRevClipper();

    CDCRevClipper(const CDCRevClipper&) = delete;
    CDCRevClipper& operator=(const CDCRevClipper&) = delete;

private:
    wxDC* m_dc;
    wxRegion m_region;
    wxRect m_previousClip;
    bool m_hadClip;
};

// Freezes a window for the scope; nested guards nest as wx counts freezes.
class CFreezeAndThaw
{
public:
    explicit CFreezeAndThaw(wxWindow* window);
    virtual ~CFreezeAndThaw();

    CFreezeAndThaw(const CFreezeAndThaw&) = delete;
    CFreezeAndThaw& operator=(const CFreezeAndThaw&) = delete;

private:
    wxWindow* m_window;
};

// A mark for controls that take the Enter key themselves: dialogs offer no
// default button while such a control has the focus.
class CEnterKeyEater
{
public:
    virtual ~CEnterKeyEater() = default;
};

// Asks for composited painting of the window. GTK3 always composites, so
// there is nothing to do here; callers keep calling it for every window.
void MakeComposited(wxWindow* window);

} // namespace zowx
