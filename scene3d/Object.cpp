/*
 * Copies, clones and edits the flags word; copying and assigning both leave the name out.
 */
#include "scene3d/Object.h"

wxZO3DObject::wxZO3DObject(const wxZO3DObject& other)
    : m_flags(other.m_flags)
{
}

wxZO3DObject::~wxZO3DObject() = default;

wxZO3DObject* wxZO3DObject::Clone() const
{
    return new wxZO3DObject(*this);
}

std::uint32_t wxZO3DObject::AddFlags(std::uint32_t bits)
{
    m_flags |= bits;
    return bits;
}

std::uint32_t wxZO3DObject::RemoveFlags(std::uint32_t bits)
{
    // The result is the mask applied, not the new flags: removing 0x4 returns 0xFFFFFFFB.
    m_flags &= ~bits;
    return ~bits;
}

wxZO3DObject& wxZO3DObject::Assign(const wxZO3DObject& other)
{
    if (&other != this)
        m_flags = other.m_flags;
    return *this;
}
