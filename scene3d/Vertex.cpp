#include "scene3d/Vertex.h"

wxZO3DVertex::wxZO3DVertex(const wxZO3DVector& point)
{
    m_position.Assign(point);
}

// Member by member through Assign: the vector copy constructor would clear
// the position's marker.
wxZO3DVertex::wxZO3DVertex(const wxZO3DVertex& other)
{
    Assign(other);
}

wxZO3DVertex& wxZO3DVertex::Assign(const wxZO3DVertex& other)
{
    if (&other == this)
        return *this;
    m_position.Assign(other.m_position);
    m_texCoords = other.m_texCoords;
    m_normal.Assign(other.m_normal);
    m_colour.Assign(other.m_colour);
    return *this;
}
