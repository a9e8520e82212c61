// The gradient fill's geometry: bands of colour laid along a linear or circular gradient's line.

#include "scene3d/Shape.h"

#include "scene3d/Picking.h"
#include "scene3d/Primitive.h"
#include "scene3d/Vertex.h"

#include <algorithm>
#include <cmath>

namespace {

// The matrix that turns the band laid out along -y from p1 onto the line
// from p1 to p2, and the line's length.
wxZO3DMatrix GradientTurn(const wxZO3DVector& p1, const wxZO3DVector& p2, float& length)
{
    const wxZO3DVector d = p2.Subtract(p1);
    length = d.Length();
    const wxZO3DVector A(p1.GetX(), p1.GetY() - length, p1.GetZ(), 1.0f);
    const wxZO3DVector b = A.Subtract(p1);
    wxZO3DMatrix toP1, rotation, fromP1;
    toP1.SetTranslation(p1.ToPoint());
    rotation.SetRotation(AngleBetween(d, b), b.Cross(d));
    fromP1.SetTranslation(p1.Negate());
    return toP1.Multiply(rotation).Multiply(fromP1);
}

// How far the bands reach: across the shape's box and both ends of the line.
float GradientReach(wxZO3DRect box, const wxZO3DVector& p1, const wxZO3DVector& p2)
{
    box.Include(p1);
    box.Include(p2);
    return box.GetMin()->Distance(*box.GetMax());
}

wxZO3DVertex ColouredVertex(const wxZO3DVector& position, const wxZO3DColor& colour)
{
    wxZO3DVertex v(position);
    v.SetColour(colour);
    return v;
}

} // namespace

void wxZO3DShape::SetLinearGradient(const wxZO3DVector& p1, const wxZO3DVector& p2,
                                    const std::vector<wxZO3DGradientStop>& stops)
{
    if (stops.empty())
        return;
    m_colourMode = 1;
    m_maskState = kGradientFill;
    float l = 0.0f;
    const wxZO3DMatrix T = GradientTurn(p1, p2, l);
    const float D = GradientReach(GetBoundingRect(), p1, p2);

    // Rows across the band, from beyond the last stop to before the first.
    auto strip = std::make_shared<wxZO3DQuadStripPrimitive>(this);
    auto& vertices = strip->GetVertices();
    vertices.reserve(2 * (stops.size() + 2));
    const auto row = [&](float y, const wxZO3DColor& colour) {
        vertices.push_back(ColouredVertex(T.Transform(wxZO3DVector(p1.GetX() - D, y, p1.GetZ())), colour));
        vertices.push_back(ColouredVertex(T.Transform(wxZO3DVector(p1.GetX() + D, y, p1.GetZ())), colour));
    };
    row(p1.GetY() - l - D, stops.back().colour);
    for (auto stop = stops.rbegin(); stop != stops.rend(); ++stop)
        row(p1.GetY() - stop->position * l, stop->colour);
    row(p1.GetY() + D, stops.front().colour);
    m_gradient.push_back(strip);
}

void wxZO3DShape::SetGradient(bool circular, const wxZO3DVector& p1, const wxZO3DColor& c1, const wxZO3DVector& p2,
                              const wxZO3DColor& c2)
{
    if (circular)
        SetCircularGradient(p1, p2, {{0.0f, c1}, {1.0f, c2}});
    else
        SetLinearGradient(p1, p2, {{0.0f, c1}, {1.0f, c2}});
}

void wxZO3DShape::SetCircularGradient(const wxZO3DVector& p1, const wxZO3DVector& p2,
                                      const std::vector<wxZO3DGradientStop>& stops)
{
    if (stops.empty())
        return;
    m_colourMode = 1;
    m_maskState = kGradientFill;

    // Circles about p1, laid out in the plane, then turned about p1 as the
    // linear band is so that radius l lands on p2.
    float l = 0.0f;
    const wxZO3DMatrix T = GradientTurn(p1, p2, l);
    const float D = GradientReach(GetBoundingRect(), p1, p2);

    constexpr int kSegments = 32;
    const float step = 0.19634954084936207f; // 2 pi / kSegments
    const auto circle = [&](float radius) {
        wxZO3DMatrix place, scale;
        place.SetTranslation(wxZO3DVector(p1.GetX(), p1.GetY(), 0.0f));
        scale.SetScaling(wxZO3DVector(radius, radius, 1.0f));
        const wxZO3DMatrix m = T.Multiply(place).Multiply(scale);
        std::vector<wxZO3DVector> points;
        points.reserve(kSegments + 1);
        for (int k = 0; k <= kSegments; ++k)
            points.push_back(m.Transform(wxZO3DVector(std::cos(k * step), std::sin(k * step), p1.GetZ(), 1.0f)));
        points.back() = points.front(); // closed without a seam
        return points;
    };

    // Places from the centre: the first colour holds from the centre to the
    // first stop, so a first stop beyond 0 gets a place 0 of its colour.
    std::vector<wxZO3DGradientStop> places = stops;
    if (places.front().position > 0.0f)
        places.insert(places.begin(), {0.0f, places.front().colour});
    if (places.size() == 1)
        places.push_back({1.0f, places.front().colour});

    // A fan from the centre to the second place, then a ring from each place
    // to the next blending their colours, and one beyond the last in its
    // colour out to the shape's reach.
    auto fan = std::make_shared<wxZO3DTriangleFanPrimitive>(this);
    auto& fanVertices = fan->GetVertices();
    fanVertices.reserve(kSegments + 2);
    fanVertices.push_back(ColouredVertex(T.Transform(p1.ToPoint()), places[0].colour));
    std::vector<wxZO3DVector> inner = circle(places[1].position * l);
    for (const wxZO3DVector& point : inner)
        fanVertices.push_back(ColouredVertex(point, places[1].colour));
    m_gradient.push_back(fan);

    const auto ring = [&](const std::vector<wxZO3DVector>& from, const wxZO3DColor& fromColour,
                          const std::vector<wxZO3DVector>& to, const wxZO3DColor& toColour) {
        auto strip = std::make_shared<wxZO3DQuadStripPrimitive>(this);
        auto& vertices = strip->GetVertices();
        vertices.reserve(2 * from.size());
        for (size_t k = 0; k < from.size(); ++k) {
            vertices.push_back(ColouredVertex(from[k], fromColour));
            vertices.push_back(ColouredVertex(to[k], toColour));
        }
        m_gradient.push_back(strip);
    };
    for (size_t i = 2; i < places.size(); ++i) {
        std::vector<wxZO3DVector> outer = circle(places[i].position * l);
        ring(inner, places[i - 1].colour, outer, places[i].colour);
        inner = std::move(outer);
    }
    ring(inner, places.back().colour, circle(std::max(D, l)), places.back().colour);
}
