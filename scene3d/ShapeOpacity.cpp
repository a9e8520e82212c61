// Whether a shape's draw writes only opaque pixels, which depends on the kinds of shape built on the base one.

#include "scene3d/Shape.h"

#include "scene3d/Model.h"
#include "scene3d/PolygonShape.h"
#include "scene3d/Primitive.h"
#include "scene3d/Texture.h"
#include "scene3d/Vertex.h"

#include <typeinfo>
#include <utility>

namespace {

// Whether every vertex of the primitives has an opaque colour and none is
// textured or other than a polygon (when polygonsOnly).
bool HasOpaqueVertices(const wxZO3DShape::PrimitiveList& primitives, bool polygonsOnly)
{
    for (const auto& primitive : primitives) {
        if (polygonsOnly && !dynamic_cast<const wxZO3DPolygonPrimitive*>(primitive.get()))
            return false;
        if (!primitive->GetTextures().empty())
            return false;
        for (const auto& vertex : std::as_const(*primitive).GetVertices())
            if (!(vertex.GetColour().GetAlpha() >= 1.0f))
                return false;
    }
    return true;
}

} // namespace

bool wxZO3DShape::WritesOnlyOpaque(const wxZO3DMatrix& colourMatrix) const
{
    // Only the shapes whose drawing is the base shape's and the polygon shape's:
    // another kind may write what its primitives do not tell.
    const std::type_info& kind = typeid(*this);
    if (kind != typeid(wxZO3DShape) && kind != typeid(wxZO3DPolygonShape) && kind != typeid(wxZO3DMultiPolygonShape))
        return false;
    if (!(GetFlags() & kLightingOff) || (GetFlags() & kLineLoopGroups) || !colourMatrix.IsIdentity())
        return false;
    if (m_maskState != kContent && m_maskState != kGradientFill)
        return false;
    // Inside a mask the content is drawn through the mask's colour matrices.
    const wxZO3DWorld* world = m_model ? m_model->GetWorld() : nullptr;
    if (!world || world->GetMaskLayer() != 0)
        return false;
    if (auto* polygon = dynamic_cast<const wxZO3DPolygonShape*>(this))
        if ((GetFlags() & kOutline) && !(polygon->GetOutlineColour().GetAlpha() >= 1.0f))
            return false;
    return HasOpaqueVertices(m_primitives, true) &&
           (m_maskState != kGradientFill || HasOpaqueVertices(m_gradient, false));
}
