#include "scene3d/Vertex.h"

wxZO3DVertex::wxZO3DVertex(const wxZO3DVector& point)
    : m_position(std::make_shared<wxZO3DVector>(point))
{
}

wxZO3DVertex::wxZO3DVertex(const VectorPtr& point)
    : m_position(point)
{
}

wxZO3DVertex::wxZO3DVertex(const wxZO3DVertex& other)
    : wxZO3DObject(other)
    , m_position(other.m_position)
    , m_texCoords(other.m_texCoords)
    , m_normal(other.m_normal)
    , m_colour(other.m_colour)
{
}

wxZO3DVertex::~wxZO3DVertex() = default;

wxZO3DVertex* wxZO3DVertex::Clone() const
{
    return new wxZO3DVertex(*this);
}

wxZO3DVertex& wxZO3DVertex::Assign(const wxZO3DVertex& other)
{
    if (&other == this)
        return *this;
    wxZO3DObject::Assign(other);
    m_position = other.m_position;
    m_texCoords = other.m_texCoords;
    m_normal.Assign(other.m_normal);
    m_colour.Assign(other.m_colour);
    return *this;
}
