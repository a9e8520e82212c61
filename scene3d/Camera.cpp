/*
 * Turns a camera's placement, a camera-to-world matrix, into OpenGL state for drawing and into
 * world-space rays for picking. Apply on the orthographic camera loads the viewport and
 * projection, then hands over to the base class, which loads the inverse of the placement as the
 * view. Unproject goes the other way, from a pixel offset through the zoom and the placement.
 * Apply only reads the size, zoom and depth range, so a change to them shows at the next call.
 */
#include "scene3d/Camera.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

wxZO3DCamera::wxZO3DCamera() = default;

wxZO3DCamera::wxZO3DCamera(const wxZO3DCamera& other)
    : wxZO3DObject(other)
    , m_matrix(other.m_matrix)
    , m_near(other.m_near)
    , m_far(other.m_far)
    , m_viewportWidth(other.m_viewportWidth)
    , m_viewportHeight(other.m_viewportHeight)
    , m_zoomX(other.m_zoomX)
    , m_zoomY(other.m_zoomY)
{
}

wxZO3DCamera::~wxZO3DCamera() = default;

wxZO3DCamera* wxZO3DCamera::Clone() const
{
    return new wxZO3DCamera(*this);
}

void wxZO3DCamera::LookAt(const wxZO3DVector& eye, const wxZO3DVector& target, float roll)
{
    // d points from the target back to the eye, and the camera's +z is turned onto it, so the view
    // runs along -z. With the eye at (0, 0, -5) and the target at the origin, the quotient below
    // is -1, the angle is pi and the cross product is zero: the case that takes the x axis.
    const wxZO3DVector d = eye.Subtract(target);
    const wxZO3DVector z(0.0f, 0.0f, 1.0f, 1.0f);
    // An eye on the target keeps the camera unturned; looking straight up +z
    // has no rotation axis from the cross product, so it turns about x.
    const float length = d.Length();
    // Rounding can carry the quotient just past 1 or -1, where acos would return NaN.
    const float angle = length == 0.0f ? 0.0f : std::acos(std::max(-1.0f, std::min(1.0f, z.Dot(d) / length)));
    wxZO3DVector axis = z.Cross(d);
    if (axis.Length() == 0.0f && angle != 0.0f)
        axis.Set(1.0f, 0.0f, 0.0f, 1.0f);
    wxZO3DMatrix r1, t, r2;
    r1.SetRotation(roll, z);
    t.SetTranslation(eye.ToPoint());
    r2.SetRotation(angle, axis);
    m_matrix.Assign(t.Multiply(r2).Multiply(r1));
}

void wxZO3DCamera::Apply()
{
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    wxZO3DMatrix m(m_matrix);
    const std::uint32_t flags = GetFlags();
    const struct {
        std::uint32_t flag;
        unsigned row;
        wxZO3DVector values;
    } mirrors[] = {
        {kMirrorX, 0, wxZO3DVector(-1.0f, 0.0f, 0.0f, 1.0f)},
        {kMirrorY, 1, wxZO3DVector(0.0f, -1.0f, 0.0f, 1.0f)},
        {kMirrorZ, 2, wxZO3DVector(0.0f, 0.0f, -1.0f, 1.0f)},
    };
    for (const auto& mirror : mirrors) {
        if (!(flags & mirror.flag))
            continue;
        wxZO3DMatrix x;
        x.SetRow(mirror.row, mirror.values);
        m.MultiplyAssign(x);
    }
    wxZO3DMatrix view;
    m.GetRigidInverse(view);
    glLoadMatrixf(view.GetData());
}

void wxZO3DCamera::Unproject(float, float, wxZO3DVector&, wxZO3DVector&)
{
}

wxZO3DCamera& wxZO3DCamera::Assign(const wxZO3DCamera& other)
{
    if (&other == this)
        return *this;
    wxZO3DObject::Assign(other);
    m_matrix.Assign(other.m_matrix);
    m_near = other.m_near;
    m_far = other.m_far;
    m_viewportWidth = other.m_viewportWidth;
    m_viewportHeight = other.m_viewportHeight;
    m_zoomX = other.m_zoomX;
    m_zoomY = other.m_zoomY;
    return *this;
}

// ---------------------------------------------------------------- orthographic

namespace {

// The integer part halved by an arithmetic shift. A zero zoom makes the extent
// infinite; it is not converted to an integer (that would be undefined) and
// gives 0, the projection then being as unusable as the zoom.
long long HalfOfWholeUnits(double extent)
{
    // Negated so that NaN, from a zero size over a zero zoom, takes this branch too.
    if (!(std::fabs(extent) < 9.0e18))
        return 0;
    return static_cast<long long>(extent) >> 1;
}

} // namespace

wxZO3DOrthoCamera* wxZO3DOrthoCamera::Clone() const
{
    return new wxZO3DOrthoCamera(*this);
}

void wxZO3DOrthoCamera::Apply()
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glViewport(0, 0, GetViewportWidth(), GetViewportHeight());
    const double a = double(unsigned(GetViewportWidth())) / GetZoomX();
    const double c = double(unsigned(GetViewportHeight())) / GetZoomY();
    const long long b = HalfOfWholeUnits(a);
    const long long d = HalfOfWholeUnits(c);
    // Both ranges span the exact extent: 101 units across give b = 50 and -50 to 51, 100 units
    // down give d = 50 and -49 to 51.
    glOrtho(double(-b), a - double(b), double(1 - d), c - double(d) + 1.0, GetNear(), GetFar());
    wxZO3DCamera::Apply();
}

void wxZO3DOrthoCamera::Unproject(float x, float y, wxZO3DVector& origin, wxZO3DVector& direction)
{
    // At zoom 2 an offset of 100 pixels lies 50 units from the camera's axis.
    const wxZO3DVector p(x / GetZoomX(), y / GetZoomY(), 0.0f, 1.0f);
    const wxZO3DVector q(x / GetZoomX(), y / GetZoomY(), -1.0f, 1.0f);
    const wxZO3DMatrix& placement = GetMatrix();
    origin.Assign(placement.Transform(p));
    direction.Assign(placement.Transform(q).Subtract(origin));
}

wxZO3DOrthoCamera& wxZO3DOrthoCamera::Assign(const wxZO3DOrthoCamera& other)
{
    wxZO3DCamera::Assign(other);
    return *this;
}
