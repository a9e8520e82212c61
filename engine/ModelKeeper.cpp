/*
 * Tracks the models put on a canvas and takes them off again when cleared or destroyed, and
 * remembers the last placement for a bitwise comparison.
 */
#include "engine/ModelKeeper.h"

#include "scene3d/Canvas.h"

#include <cstring>
#include <functional>
#include <type_traits>

namespace NImageBuilder {

C3DModelKeeper::~C3DModelKeeper()
{
    Clear();
}

void C3DModelKeeper::Add(wxZO3DModel* model)
{
    // A set of size one means this model is the first. std::less orders any two pointers as the
    // set does, so m_first stays equal to the set's first entry without a lookup.
    if (m_models.insert(model).second && (m_models.size() == 1 || std::less<wxZO3DModel*>()(model, m_first)))
        m_first = model;
}

// Compared as bytes: equal bytes give the same model matrix.
static_assert(std::is_trivially_copyable<zowx::geom::C2DMatrix>::value, "placements are compared as bytes");

bool C3DModelKeeper::IsPlacedAt(const zowx::geom::C2DMatrix& matrix, const float offset[3]) const
{
    // False until SetPlacement has been called, whatever the matrix.
    return m_placed && std::memcmp(&m_placedMatrix, &matrix, sizeof matrix) == 0 &&
           std::memcmp(m_placedOffset, offset, sizeof m_placedOffset) == 0;
}

void C3DModelKeeper::SetPlacement(const zowx::geom::C2DMatrix& matrix, const float offset[3])
{
    m_placedMatrix = matrix;
    std::memcpy(m_placedOffset, offset, sizeof m_placedOffset);
    m_placed = true;
}

void C3DModelKeeper::Clear()
{
    // After Release the canvas is null, so the destructor does not touch a canvas that may be
    // gone.
    if (!m_canvas)
        return;
    // The canvas needs the set, so it is emptied only afterwards.
    m_canvas->RemoveModels(m_models);
    m_models.clear();
    m_first = nullptr;
}

} // namespace NImageBuilder
