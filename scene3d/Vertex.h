// One corner of a primitive: a position, texture coordinates (u in x, v in y;
// v = 1 addresses the top of an image), a normal and a colour.
//
// Vertices are plain values held inside their primitive's list: a scene of a
// thousand shapes holds hundreds of thousands of them, and rebuilding a page
// each frame made their separate allocations and releases the largest cost of
// building. Copies are independent; a copy keeps the position's marker.
#pragma once

#include "scene3d/Math3D.h"

#include <vector>

class wxZO3DVertex
{
public:
    wxZO3DVertex() = default;
    // The point is copied with its marker.
    explicit wxZO3DVertex(const wxZO3DVector& point);
    wxZO3DVertex(const wxZO3DVertex& other);
    wxZO3DVertex& operator=(const wxZO3DVertex& other) { return Assign(other); }

    const wxZO3DVector& GetPosition() const { return m_position; }
    wxZO3DVector& GetPosition() { return m_position; }
    std::vector<wxZO3DVector>& GetTexCoords() { return m_texCoords; }
    const std::vector<wxZO3DVector>& GetTexCoords() const { return m_texCoords; }
    wxZO3DVector& GetNormal() { return m_normal; }
    wxZO3DColor& GetColour() { return m_colour; }
    const wxZO3DColor& GetColour() const { return m_colour; }
    // The point with its marker.
    void SetPosition(const wxZO3DVector& point) { m_position.Assign(point); }
    void SetNormal(const wxZO3DVector& normal) { m_normal.Assign(normal); }
    void SetColour(const wxZO3DVector& colour) { m_colour.Assign(colour); }
    wxZO3DVertex& Assign(const wxZO3DVertex& other);

private:
    wxZO3DVector m_position;
    std::vector<wxZO3DVector> m_texCoords;
    wxZO3DVector m_normal;
    wxZO3DColor m_colour;
};
