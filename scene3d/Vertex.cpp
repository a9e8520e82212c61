/*
 * Implements copying, moving and default reads for a vertex whose normal and texture coordinates
 * live in an optional block. Copies and moves pass position and colour through Assign to keep the
 * marker. Copying duplicates the block, while moving hands it over.
 */
#include "scene3d/Vertex.h"

#include <utility>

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

wxZO3DVertex::wxZO3DVertex(wxZO3DVertex&& other) noexcept : m_extras(std::move(other.m_extras))
{
    m_position.Assign(other.m_position);
    m_colour.Assign(other.m_colour);
}

wxZO3DVertex& wxZO3DVertex::operator=(wxZO3DVertex&& other) noexcept
{
    if (&other == this)
        return *this;
    m_position.Assign(other.m_position);
    m_colour.Assign(other.m_colour);
    m_extras = std::move(other.m_extras);
    return *this;
}

wxZO3DVertex::~wxZO3DVertex() = default;

const std::vector<wxZO3DVector>& wxZO3DVertex::GetTexCoords() const
{
    // Vertices without a block all return this one empty list. A reference taken before the block
    // is made keeps pointing here and does not see later coordinates.
    static const std::vector<wxZO3DVector> none;
    return m_extras ? m_extras->texCoords : none;
}

const wxZO3DVector& wxZO3DVertex::GetNormal() const
{
    static const wxZO3DVector unset;
    return m_extras ? m_extras->normal : unset;
}

wxZO3DVertex::SExtras& wxZO3DVertex::Extras()
{
    if (!m_extras)
        m_extras = std::make_unique<SExtras>();
    return *m_extras;
}

wxZO3DVertex& wxZO3DVertex::Assign(const wxZO3DVertex& other)
{
    if (&other == this)
        return *this;
    m_position.Assign(other.m_position);
    m_colour.Assign(other.m_colour);
    if (!other.m_extras) {
        // Dropping the block makes the target read as the defaults again instead of keeping its
        // old normal and coordinates.
        m_extras.reset();
    } else {
        SExtras& extras = Extras();
        extras.normal.Assign(other.m_extras->normal);
        extras.texCoords = other.m_extras->texCoords;
    }
    return *this;
}
