// What a primitive asks of the shape that holds it: the model, the colour mode and whether lighting is off.

#include "scene3d/Primitive.h"

#include "scene3d/Shape.h"

wxZO3DModel* wxZO3DPrimitive::GetModel() const
{
    return m_shape ? m_shape->GetModel() : nullptr;
}

int wxZO3DPrimitive::GetColourMode() const
{
    return m_shape ? m_shape->GetStateA() : 0;
}

bool wxZO3DPrimitive::IsLightingOff() const
{
    return m_shape && (m_shape->GetFlags() & wxZO3DShape::kLightingOff) != 0;
}
