/*
 * Checks how a camera's placement, zoom, viewport and mirror flags turn into rays and GL matrices.
 * The first tests compare plain values: defaults, copies, the ray through a point and the
 * placement that LookAt builds. The fixture tests set a camera up, call Apply, and read the
 * resulting matrices back from the current GL context. Apply has to come after the setters and
 * before the reads, since the context keeps whatever was loaded last.
 */
#include "SceneTestSupport.h"

#include "scene3d/Camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using V = wxZO3DVector;

TEST(Camera, Defaults)
{
    wxZO3DOrthoCamera camera;
    EXPECT_FLOAT_EQ(camera.GetNear(), 2);
    EXPECT_FLOAT_EQ(camera.GetFar(), 32767);
    EXPECT_EQ(camera.GetViewportWidth(), 1);
    EXPECT_EQ(camera.GetViewportHeight(), 1);
    EXPECT_FLOAT_EQ(camera.GetZoomX(), 1);
    EXPECT_FLOAT_EQ(camera.GetZoomY(), 1);
    EXPECT_TRUE(camera.GetMatrix().IsIdentity());
    EXPECT_EQ(camera.GetFlags(), 0u);
}

// The two zooms differ so that a copy which takes one of them for both is noticed.
TEST(Camera, CopiesKeepBothZooms)
{
    wxZO3DOrthoCamera camera;
    camera.SetZoomX(2);
    camera.SetZoomY(3);
    camera.SetNear(5);
    camera.GetMatrix().SetTranslation(V(1, 2, 3));
    // Clone returns a raw pointer that the caller has to delete.
    std::unique_ptr<wxZO3DOrthoCamera> clone(camera.Clone());
    EXPECT_FLOAT_EQ(clone->GetZoomX(), 2);
    EXPECT_FLOAT_EQ(clone->GetZoomY(), 3);
    EXPECT_FLOAT_EQ(clone->GetNear(), 5);
    EXPECT_TRUE(clone->GetMatrix().IsEqual(camera.GetMatrix()));
    wxZO3DOrthoCamera assigned;
    assigned.Assign(camera);
    EXPECT_FLOAT_EQ(assigned.GetZoomY(), 3);
}

TEST(Camera, UnprojectThroughPlacementAndZoom)
{
    wxZO3DOrthoCamera camera;
    camera.GetMatrix().SetTranslation(V(100, 50, 0));
    camera.SetZoomX(2);
    camera.SetZoomY(2);
    camera.AddFlags(wxZO3DCamera::kMirrorX); // not applied to rays
    V origin, direction;
    // The point is divided by the zoom and then moved by the placement: 10 / 2 + 100 = 105 and 20
    // / 2 + 50 = 60.
    camera.Unproject(10, 20, origin, direction);
    EXPECT_TRUE(origin.IsEqual(V(105, 60, 0)));
    EXPECT_TRUE(direction.IsEqual(V(0, 0, -1)));
    EXPECT_FLOAT_EQ(direction.GetW(), 1);

    // The base camera builds no ray.
    wxZO3DCamera plain;
    V o(9, 9, 9), d(9, 9, 9);
    plain.Unproject(1, 1, o, d);
    EXPECT_TRUE(o.IsEqual(V(9, 9, 9)));
}

TEST(Camera, LookAt)
{
    wxZO3DCamera camera;
    camera.LookAt(V(0, 0, 10), V(0, 0, 0), 0);
    wxZO3DMatrix expected;
    expected.SetTranslation(V(0, 0, 10));
    EXPECT_TRUE(camera.GetMatrix().IsEqual(expected));

    // Looking along −x from +x: the camera's −z points at the target.
    camera.LookAt(V(10, 0, 0), V(0, 0, 0), 0);
    // The fourth component 0 makes this a direction, so the camera's position does not enter the
    // result.
    const V forward = camera.GetMatrix().Transform(V(0, 0, -1, 0));
    EXPECT_TRUE(forward.IsEqual(V(-1, 0, 0)));

    // The two degenerate placements stay finite rotations.
    camera.LookAt(V(0, 0, 0), V(0, 0, 10), 0);
    EXPECT_TRUE(camera.GetMatrix().Transform(V(0, 0, -1, 0)).IsEqual(V(0, 0, 1)));
    // With eye and target at the same point there is no viewing direction, and only the
    // translation remains.
    camera.LookAt(V(3, 3, 3), V(3, 3, 3), 0);
    expected.SetTranslation(V(3, 3, 3));
    EXPECT_TRUE(camera.GetMatrix().IsEqual(expected));
}

class CameraGLTest : public CHeadlessFixture
{
protected:
    // GL returns the matrix column by column, and the constructor takes its values in that same
    // order, with the translation in elements 12 to 14.
    static wxZO3DMatrix Read(GLenum which)
    {
        float m[16];
        glGetFloatv(which, m);
        return wxZO3DMatrix(m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8], m[9], m[10], m[11], m[12],
                            m[13], m[14], m[15]);
    }
    static wxZO3DMatrix Ortho(double l, double r, double b, double t, double n, double f)
    {
        return wxZO3DMatrix(float(2 / (r - l)), 0, 0, 0, 0, float(2 / (t - b)), 0, 0, 0, 0, float(-2 / (f - n)), 0,
                            float(-(r + l) / (r - l)), float(-(t + b) / (t - b)), float(-(f + n) / (f - n)), 1);
    }
};

TEST_F(CameraGLTest, ProjectionAndViewport)
{
    // Half the size is rounded down, and the view is shifted by one unit vertically. For 101 x 51
    // the left is -50 and the right 101 - 50 = 51; the bottom is 1 - 25 = -24 and the top 51 - 24
    // = 27. The shift is not zoomed: at zoom 2 a height of 480 runs from 1 - 120 = -119 to 121.
    const struct {
        int w, h;
        float zoom;
        double l, r, b, t;
    } cases[] = {
        {640, 480, 1, -320, 320, -239, 241},
        {640, 480, 2, -160, 160, -119, 121},
        {101, 51, 1, -50, 51, -24, 27},
        {300, 200, 0.5f, -300, 300, -199, 201},
    };
    for (const auto& c : cases) {
        wxZO3DOrthoCamera camera;
        camera.SetViewportWidth(c.w);
        camera.SetViewportHeight(c.h);
        camera.SetZoomX(c.zoom);
        camera.SetZoomY(c.zoom);
        camera.Apply();
        EXPECT_TRUE(Read(GL_PROJECTION_MATRIX).IsNear(Ortho(c.l, c.r, c.b, c.t, 2, 32767), 1e-6f))
            << c.w << "x" << c.h << " zoom " << c.zoom;
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(viewport[2], c.w);
        EXPECT_EQ(viewport[3], c.h);
        GLint mode = 0;
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        EXPECT_EQ(mode, GL_MODELVIEW);
    }
}

TEST_F(CameraGLTest, ViewIsTheInversePlacement)
{
    wxZO3DOrthoCamera camera;
    wxZO3DMatrix placement, rotation;
    rotation.SetRotation(0.5f, V(0, 0, 1));
    placement.SetTranslation(V(100, 50, 8));
    placement.MultiplyAssign(rotation);
    camera.SetMatrix(placement);
    camera.Apply();
    // The view times the placement must give the identity, which checks the inverse without
    // computing one here.
    EXPECT_TRUE(Read(GL_MODELVIEW_MATRIX).Multiply(placement).IsNear(wxZO3DMatrix(), 1e-5f));
}

// Each mirror maps a coordinate c to 1 - c and not to -c, so 3 becomes -2, 4 becomes -3 and 5
// becomes -4. The camera stays at its identity placement, so the matrix read back holds the
// mirroring alone.
TEST_F(CameraGLTest, MirrorFlags)
{
    const struct {
        std::uint32_t flags;
        V in, out;
    } cases[] = {
        {wxZO3DCamera::kMirrorX, {3, 4, 5}, {-2, 4, 5}},
        {wxZO3DCamera::kMirrorY, {3, 4, 5}, {3, -3, 5}},
        {wxZO3DCamera::kMirrorZ, {3, 4, 5}, {3, 4, -4}},
        {wxZO3DCamera::kMirrorX | wxZO3DCamera::kMirrorY, {3, 4, 5}, {-2, -3, 5}},
    };
    for (const auto& c : cases) {
        wxZO3DCamera camera;
        camera.SetFlags(c.flags);
        camera.Apply();
        EXPECT_TRUE(Read(GL_MODELVIEW_MATRIX).Transform(c.in).IsEqual(c.out)) << "flags " << c.flags;
    }
}

} // namespace
