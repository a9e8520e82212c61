// The GLU tessellator as the polygon and text shapes use it: contours of
// indices into a point table go in, primitives owned by the shape come out
// (independent triangles, since an edge-flag callback is registered).
//
// Each run keeps its state (the point table and the primitive being built)
// in its own object, handed to GLU as the polygon data, so runs never share
// or re-enter state. Indices travel through GLU's vertex data as uintptr_t.
#pragma once

#include "scene3d/Math3D.h"

#include <cstdint>
#include <memory>
#include <vector>

class wxZO3DPrimitive;
class wxZO3DShape;

class CZO3DTessellation
{
public:
    using PointTable = std::vector<std::shared_ptr<wxZO3DVector>>;
    using Contour = std::vector<std::uint32_t>;
    using ContourList = std::vector<std::shared_ptr<Contour>>;

    struct SSettings {
        // Non-zero winding, a tolerance and the +z normal; otherwise GLU's
        // defaults (odd winding, no tolerance, normal from the contours).
        bool nonZeroWithNormal = true;
        // Whether a point GLU creates at a crossing reuses an equal point.
        bool combineFindsEqualPoint = true;
    };

    CZO3DTessellation(wxZO3DShape& shape, PointTable& points, const SSettings& settings);

    // Appends the fill of the contours to the shape's primitives. An
    // exception raised while GLU runs is passed on after the tessellator is
    // deleted.
    void Run(const ContourList& contours);

    // The first point of the table whose x, y and z equal p exactly.
    static bool FindPoint(const PointTable& points, const wxZO3DVector& p, std::uint32_t& index);

    // The callbacks' work, reached through the polygon data.
    void Begin(unsigned type);
    void Vertex(std::uintptr_t index);
    void End();
    std::uintptr_t Combine(const double coordinates[3]);
    void Fail(std::exception_ptr error);

private:
    wxZO3DShape& m_shape;
    PointTable& m_points;
    SSettings m_settings;
    std::shared_ptr<wxZO3DPrimitive> m_pending;
    std::exception_ptr m_error;
};
