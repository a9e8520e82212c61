// The colour picker value and its renderer.
#include "foundation/widgets/ControlsColourButton.h"

#include <wx/dcmemory.h>
#include <wx/generic/statbmpg.h>
#include <wx/settings.h>
#include <wx/image.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

// In radians. Full turns are not folded, so 0 and 2 pi count as different angles.
constexpr float kAngleTolerance = 0.00001f;
const unsigned char kCheckerLight = 255;
const unsigned char kCheckerDark = 191;

// One colour with its opacity, as the four channels the layer mixes.
struct SChannels
{
    // Red, green, blue, alpha, each 0 to 255, kept as float so that gradients mix in fractions and
    // only ToByte cuts them.
    float c[4];
};

SChannels ChannelsOf(const wxColour& colour, std::uint8_t alpha)
{
    return {{float(colour.Red()), float(colour.Green()), float(colour.Blue()), float(alpha)}};
}

// A channel value truncated toward zero and held inside a byte: the linear
// gradient's last step can run one step past its end colour.
unsigned char ToByte(float value)
{
    const int whole = static_cast<int>(value);
    return static_cast<unsigned char>(std::clamp(whole, 0, 255));
}

void DrawCrossedSwatch(wxDC& dc, int width, int height)
{
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.SetPen(wxPen(*wxBLACK, 1));
    dc.DrawRectangle(0, 0, width, height);
    // wxDC leaves out a line's end point, so both diagonals aim at x = width to reach the last
    // column.
    dc.DrawLine(0, 0, width, height - 1);
    dc.DrawLine(0, height - 1, width, 0);
}

// The colour layer of kinds 1 to 3 as RGB and alpha planes.
class CColourLayer
{
public:
    CColourLayer(int width, int height)
        : m_width(width), m_rgb(size_t(width) * height * 3), m_alpha(size_t(width) * height)
    {}

    void Set(int x, int y, const float channels[4])
    {
        // Widened before multiplying so that a large layer does not overflow int. x and y are not
        // checked; callers keep them inside the layer.
        const size_t at = size_t(y) * m_width + x;
        for (int i = 0; i < 3; ++i)
            m_rgb[at * 3 + i] = ToByte(channels[i]);
        m_alpha[at] = ToByte(channels[3]);
    }
    // Source over: the layer mixed into the opaque RGB image.
    void BlendOnto(unsigned char* rgb) const
    {
        for (size_t at = 0; at < m_alpha.size(); ++at) {
            const int a = m_alpha[at];
            for (int i = 0; i < 3; ++i) {
                unsigned char& out = rgb[at * 3 + i];
                // The 127 rounds to the nearest step. Alpha 255 gives the layer's value exactly,
                // alpha 0 leaves the pixel alone; black at alpha 128 over a dark cell gives (0 +
                // 191 * 127 + 127) / 255 = 95.
                out = static_cast<unsigned char>((m_rgb[at * 3 + i] * a + out * (255 - a) + 127) / 255);
            }
        }
    }

private:
    int m_width;
    std::vector<unsigned char> m_rgb;
    std::vector<unsigned char> m_alpha;
};

void FillSolid(CColourLayer& layer, int width, int height, const SChannels& one)
{
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            layer.Set(x, y, one.c);
}

// Mixes by distance from the centre as a share of half the diagonal. In a 4 by 4 layer reach is 8:
// pixel (2, 2) gives d = 0 and colour one, (3, 3) gives 0.5, (0, 0) gives 1 and colour two.
void FillConcentric(CColourLayer& layer, int width, int height, const SChannels& one, const SChannels& two)
{
    const float hw = width / 2.0f;
    const float hh = height / 2.0f;
    const float reach = hw * hw + hh * hh;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float dx = x - hw;
            const float dy = y - hh;
            const float d = std::sqrt((dx * dx + dy * dy) / reach);
            float channels[4];
            for (int i = 0; i < 4; ++i)
                channels[i] = one.c[i] + d * (two.c[i] - one.c[i]);
            layer.Set(x, y, channels);
        }
    }
}

// Projects each pixel onto the direction (cos angle, sin angle) and mixes by its place between the
// outermost corners. As y grows downward, a positive angle turns the direction clockwise on
// screen.
void FillLinear(CColourLayer& layer, int width, int height, const SChannels& one, const SChannels& two, float angle)
{
    const float hw = width / 2.0f;
    const float hh = height / 2.0f;
    const float c = std::cos(-angle);
    const float s = std::sin(-angle);
    const float corners[4][2] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    float largest = -INFINITY;
    float smallest = INFINITY;
    for (const auto& corner : corners) {
        const float p = corner[0] * c - corner[1] * s;
        largest = std::max(largest, p);
        smallest = std::min(smallest, p);
    }
    // Fits the corners' span to width, so t stays within 0 to width at any angle. A 4 by 4 layer
    // at 45 degrees spans 5.66, so k is 0.71.
    const float k = width / (largest - smallest);
    float step[4];
    for (int i = 0; i < 4; ++i)
        step[i] = (two.c[i] - one.c[i]) / width;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float t = hw + ((x - hw) * c - (y - hh) * s) * k;
            float channels[4];
            for (int i = 0; i < 4; ++i)
                channels[i] = one.c[i] + (t + 1) * step[i];
            layer.Set(x, y, channels);
        }
    }
}

// The checkerboard with the value's layer over it.
wxImage DrawLayeredValue(int width, int height, const SColorPickerValue& value, unsigned cellSize)
{
    // A cell size of 0 would divide by zero below, so it counts as 1.
    const unsigned cell = std::max(1u, cellSize);
    wxImage image(width, height, false);
    unsigned char* rgb = image.GetData();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The top left cell is light. With cell 3, pixel (3, 0) is dark and (3, 3) light
            // again.
            const bool dark = ((unsigned(x) / cell) & 1) ^ ((unsigned(y) / cell) & 1);
            const unsigned char shade = dark ? kCheckerDark : kCheckerLight;
            std::fill_n(rgb + (size_t(y) * width + x) * 3, 3, shade);
        }
    }
    CColourLayer layer(width, height);
    const SChannels one = ChannelsOf(value.colour1, value.alpha1);
    if (value.kind == kColorPickerSolid) {
        FillSolid(layer, width, height, one);
    } else {
        const SChannels two = ChannelsOf(value.colour2, value.alpha2);
        if (value.kind == kColorPickerConcentric)
            FillConcentric(layer, width, height, one, two);
        else
            FillLinear(layer, width, height, one, two, value.angle);
    }
    layer.BlendOnto(rgb);
    return image;
}

}  // namespace

bool SColorPickerValue::operator==(const SColorPickerValue& other) const
{
    // Fields count even where the kind does not draw them: two plain values with different second
    // colours are unequal.
    return kind == other.kind && colour1 == other.colour1 && alpha1 == other.alpha1 && colour2 == other.colour2 &&
           alpha2 == other.alpha2 && std::fabs(angle - other.angle) < kAngleTolerance;
}

bool IsDrawableColorPickerValue(const SColorPickerValue& value)
{
    // Relies on the numeric order of the kinds: anything above Concentric is refused, and kinds
    // from Linear on also need a valid second colour.
    if (value.kind > kColorPickerConcentric || !value.colour1.IsOk())
        return false;
    return value.kind < kColorPickerLinear || value.colour2.IsOk();
}

wxBitmap DrawColorPickerValue(int width, int height, const SColorPickerValue& value, unsigned cellSize, bool drawFrame,
                              const wxColour& frameColour)
{
    const wxColour frame = frameColour.IsOk() ? frameColour : *wxBLACK;
    // Must come before the drawing, which divides by width and by the half diagonal. Each side is
    // raised to at least 1 and nothing is drawn.
    if (width <= 0 || height <= 0)
        return wxBitmap(std::max(width, 1), std::max(height, 1), 24);
    const bool drawable = IsDrawableColorPickerValue(value);
    wxBitmap bitmap;
    if (drawable && value.kind != kColorPickerPlain)
        bitmap = wxBitmap(DrawLayeredValue(width, height, value, cellSize), 24);
    else
        bitmap = wxBitmap(width, height, 24);
    // The drawing reaches the bitmap when the context lets go of it, so the
    // context ends before the bitmap is handed out.
    wxMemoryDC dc(bitmap);
    if (!drawable) {
        DrawCrossedSwatch(dc, width, height);
    } else if (value.kind == kColorPickerPlain) {
        dc.SetBrush(wxBrush(value.colour1));
        // The pen covers the rectangle's edge, so without a frame it takes the fill colour. The
        // opacity is not used for this kind.
        dc.SetPen(wxPen(drawFrame ? frame : value.colour1, 1));
        dc.DrawRectangle(0, 0, width, height);
    } else if (drawFrame) {
        dc.SetPen(wxPen(frame, 1));
        // Drawn as lines because DrawRectangle would also fill the inside with the context's brush
        // and cover the layer.
        const wxPoint outline[5] = {{0, 0}, {width - 1, 0}, {width - 1, height - 1}, {0, height - 1}, {0, 0}};
        dc.DrawLines(5, outline);
    }
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

namespace
{

// A swatch cell: the native button's padding would hide a swatch this
// small, so the cell draws itself (the value framed by a thin line) and
// reports a click inside it as a button click of its id.
class CSwatchButton : public wxGenericStaticBitmap
{
public:
    // Framed is static because it runs before the base class is constructed.
    CSwatchButton(wxWindow* parent, int id, const wxBitmap& face, const wxSize& size)
        : wxGenericStaticBitmap(parent, id, Framed(face, size), wxDefaultPosition, size, 0, "button")
    {
        SetMinSize(size);
        Bind(wxEVT_LEFT_UP, &CSwatchButton::OnLeftUp, this);
    }

private:
    static wxBitmap Framed(const wxBitmap& face, const wxSize& size)
    {
        wxBitmap cell(size, 24);
        wxMemoryDC dc(cell);
        dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
        dc.Clear();
        dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW), 1));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(0, 0, size.x, size.y);
        // Centres the face: a 16 by 12 swatch in a 20 by 16 cell lands at (2, 2), leaving one
        // pixel of button colour inside the border.
        dc.DrawBitmap(face, (size.x - face.GetWidth()) / 2, (size.y - face.GetHeight()) / 2);
        dc.SelectObject(wxNullBitmap);
        return cell;
    }
    void OnLeftUp(wxMouseEvent& event)
    {
        if (!wxRect(GetClientSize()).Contains(event.GetPosition()))
            return;
        // A command event travels up to the parent windows, so a handler there can bind to the id
        // as for a real button.
        wxCommandEvent click(wxEVT_BUTTON, GetId());
        click.SetEventObject(this);
        ProcessWindowEvent(click);
    }
};

}  // namespace

wxWindow* CreateSwatchButton(wxWindow* parent, const SColorPickerValue& value, int id, int width, int height)
{
    constexpr int kInset = 4;
    constexpr unsigned kCell = 3;
    // The inset leaves two pixels on each side for the cell's border and gap. A width or height of
    // 4 or less still gives a bitmap, one pixel on that side.
    const wxBitmap swatch = DrawColorPickerValue(width - kInset, height - kInset, value, kCell, false, wxColour());
    return new CSwatchButton(parent, id, swatch, wxSize(width, height));
}
