// One corner of a primitive: a shared position, texture coordinates (u in x,
// v in y; v = 1 addresses the top of an image), a normal and a colour.
#pragma once

#include "scene3d/Math3D.h"
#include "scene3d/Object.h"

#include <memory>
#include <vector>

class wxZO3DVertex : public wxZO3DObject
{
public:
    using VectorPtr = std::shared_ptr<wxZO3DVector>;

    // The point is copied into a vertex-owned vector (marker clear).
    explicit wxZO3DVertex(const wxZO3DVector& point);
    // The vector is shared: changes through either side are seen by both.
    explicit wxZO3DVertex(const VectorPtr& point);
    wxZO3DVertex(const wxZO3DVertex& other);
    wxZO3DVertex& operator=(const wxZO3DVertex& other)
    {
        Assign(other);
        return *this;
    }
    ~wxZO3DVertex() override;

    wxZO3DVertex* Clone() const override;

    virtual VectorPtr GetPosition() const { return m_position; }
    virtual std::vector<VectorPtr>& GetTexCoords() { return m_texCoords; }
    virtual wxZO3DVector& GetNormal() { return m_normal; }
    virtual wxZO3DColor& GetColour() { return m_colour; }
    virtual void SetPosition(const VectorPtr& point) { m_position = point; }
    virtual void SetNormal(const wxZO3DVector& normal) { m_normal.Assign(normal); }
    virtual void SetColour(const wxZO3DVector& colour) { m_colour.Assign(colour); }
    virtual wxZO3DVertex& Assign(const wxZO3DVertex& other);
    using wxZO3DObject::Assign;

private:
    VectorPtr m_position;
    std::vector<VectorPtr> m_texCoords;
    wxZO3DVector m_normal;
    wxZO3DColor m_colour;
};
