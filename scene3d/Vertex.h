// One corner of a primitive: a position, texture coordinates (u in x, v in y;
// v = 1 addresses the top of an image), a normal and a colour.
//
// Vertices are plain values held inside their primitive's list: a scene of a
// thousand shapes holds hundreds of thousands of them, and rebuilding a page
// each frame made their separate allocations and releases the largest cost of
// building. Copies are independent; a copy keeps the position's marker.
//
// Most vertices have neither texture coordinates nor a normal of their own
// (only pictures and lit shapes do), so those two live in a block of their
// own that the first non-const access makes: an untextured vertex is a
// position, a colour and an empty pointer. Read through a const vertex to
// see the defaults (no texture coordinates, the normal (0, 0, 0, 1)) without
// making the block.
#pragma once

#include "scene3d/Math3D.h"

#include <memory>
#include <vector>

class wxZO3DVertex
{
public:
    wxZO3DVertex() = default;
    // The point is copied with its marker.
    explicit wxZO3DVertex(const wxZO3DVector& point);
    wxZO3DVertex(const wxZO3DVertex& other);
    // Takes the other's texture coordinates and normal; the other keeps its
    // position and colour and is left without them.
    wxZO3DVertex(wxZO3DVertex&& other) noexcept;
    wxZO3DVertex& operator=(const wxZO3DVertex& other) { return Assign(other); }
    wxZO3DVertex& operator=(wxZO3DVertex&& other) noexcept;
    ~wxZO3DVertex();

    const wxZO3DVector& GetPosition() const { return m_position; }
    wxZO3DVector& GetPosition() { return m_position; }
    std::vector<wxZO3DVector>& GetTexCoords() { return Extras().texCoords; }
    const std::vector<wxZO3DVector>& GetTexCoords() const;
    bool HasTexCoords() const { return m_extras && !m_extras->texCoords.empty(); }
    wxZO3DVector& GetNormal() { return Extras().normal; }
    const wxZO3DVector& GetNormal() const;
    wxZO3DColor& GetColour() { return m_colour; }
    const wxZO3DColor& GetColour() const { return m_colour; }
    // The point with its marker.
    void SetPosition(const wxZO3DVector& point) { m_position.Assign(point); }
    void SetNormal(const wxZO3DVector& normal) { Extras().normal.Assign(normal); }
    void SetColour(const wxZO3DVector& colour) { m_colour.Assign(colour); }
    wxZO3DVertex& Assign(const wxZO3DVertex& other);

private:
    struct SExtras
    {
        wxZO3DVector normal;
        std::vector<wxZO3DVector> texCoords;
    };

    SExtras& Extras();

    wxZO3DVector m_position;
    wxZO3DColor m_colour;
    std::unique_ptr<SExtras> m_extras;
};
