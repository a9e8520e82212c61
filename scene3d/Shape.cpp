#include "scene3d/Shape.h"

#include "scene3d/Model.h"
#include "scene3d/Primitive.h"

wxZO3DShape::wxZO3DShape(wxZO3DModel* model)
    : m_model(model)
{
    AddFlags(kCulling);
}

wxZO3DShape::wxZO3DShape(const wxZO3DShape& other)
    : wxZO3DObject(other)
    , m_model(other.m_model)
    , m_primitives(other.m_primitives)
    , m_colourMode(other.m_colourMode)
    , m_depthOffset(other.m_depthOffset)
    , m_maskState(other.m_maskState)
    , m_inside(other.m_inside)
    , m_outside(other.m_outside)
{
}

wxZO3DShape::~wxZO3DShape() = default;

void wxZO3DShape::SetCulling(bool on)
{
    if (on)
        AddFlags(kCulling);
    else
        RemoveFlags(kCulling);
}

std::shared_ptr<wxZO3DShape> wxZO3DShape::CloneWith(wxZO3DModel* model, bool deep) const
{
    std::shared_ptr<wxZO3DShape> clone(Clone());
    clone->SetModel(model);
    clone->m_primitives.clear();
    for (const auto& primitive : m_primitives)
        clone->m_primitives.push_back(deep ? primitive->CloneDeepFor(clone.get())
                                           : primitive->CloneFor(clone.get()));
    return clone;
}

std::shared_ptr<wxZO3DShape> wxZO3DShape::CloneFor(wxZO3DModel* model) const
{
    return CloneWith(model, true);
}

std::shared_ptr<wxZO3DShape> wxZO3DShape::CloneForModel(wxZO3DModel* model) const
{
    return CloneWith(model, false);
}

void wxZO3DShape::UploadTextures()
{
    for (const auto& primitive : m_primitives)
        primitive->UploadTextures();
}

bool wxZO3DShape::HitTest(const wxZO3DVector& origin, const wxZO3DVector& direction, wxZO3DVector& point,
                          wxZO3DPrimitive*& primitive)
{
    wxZO3DPrimitive* best = nullptr;
    wxZO3DVector bestPoint;
    float bestDistance = 0.0f;
    for (const auto& candidate : m_primitives) {
        wxZO3DVector hit;
        if (!candidate->IntersectRay(origin, direction, hit))
            continue;
        const float distance = origin.Distance(hit);
        if (!best || distance < bestDistance) {
            best = candidate.get();
            bestPoint.Assign(hit);
            bestDistance = distance;
        }
    }
    if (!best)
        return false;
    point.Assign(bestPoint);
    primitive = best;
    return true;
}

wxZO3DVector wxZO3DShape::GetCenter(bool firstOnly)
{
    if (m_maskState == 3 || m_maskState == 4) {
        // A closing copy sorts with its model's origin, whatever it covers.
        if (!m_model || m_model->GetWorldMatrix().IsIdentity())
            return wxZO3DVector();
        return m_model->GetWorldMatrix().Transform(wxZO3DVector());
    }
    if (m_primitives.empty())
        return wxZO3DVector();
    if (firstOnly)
        return m_primitives.front()->GetCenter(true);
    wxZO3DVector sum;
    for (const auto& primitive : m_primitives)
        sum.AddAssign(primitive->GetCenter(false));
    return sum.Divide(float(m_primitives.size()));
}

void wxZO3DShape::SetColour(const wxZO3DColor& colour)
{
    m_colourMode = 0;
    m_maskState = 0;
    for (const auto& primitive : m_primitives)
        primitive->SetColour(colour);
}

wxZO3DColor* wxZO3DShape::GetColour()
{
    for (const auto& primitive : m_primitives)
        if (wxZO3DColor* colour = primitive->GetColour())
            return colour;
    return nullptr;
}

bool wxZO3DShape::Test(const wxZO3DVector& planePoint, const wxZO3DVector& planeNormal, bool all)
{
    return PassesPlaneTest(m_primitives, all, [&](const std::shared_ptr<wxZO3DPrimitive>& p) {
        return p->HitTest(planePoint, planeNormal, all);
    });
}

bool wxZO3DShape::Intersects(const wxZO3DVector& q0, const wxZO3DVector& q1, const wxZO3DVector& q2,
                             const wxZO3DVector& q3)
{
    for (const auto& primitive : m_primitives)
        if (primitive->IntersectsQuad(q0, q1, q2, q3))
            return true;
    return false;
}

wxZO3DRect wxZO3DShape::GetBoundingRect()
{
    wxZO3DRect box;
    for (const auto& primitive : m_primitives)
        box.Union(primitive->GetBoundingRect());
    return box;
}

void wxZO3DShape::SetMaskMode(bool united, const wxZO3DMatrix& inside, const wxZO3DMatrix& outside)
{
    m_maskState = united ? 2 : 1;
    m_inside.Assign(inside);
    m_outside.Assign(outside);
}

int wxZO3DShape::GetTextureMemory()
{
    int total = 0;
    for (const auto& primitive : m_primitives)
        total += primitive->GetTextureMemory();
    return total;
}

wxZO3DShape& wxZO3DShape::Assign(const wxZO3DShape& other)
{
    if (&other == this)
        return *this;
    wxZO3DObject::Assign(other);
    m_model = other.m_model;
    m_primitives = other.m_primitives;
    m_colourMode = other.m_colourMode;
    m_depthOffset = other.m_depthOffset;
    m_maskState = other.m_maskState;
    m_inside.Assign(other.m_inside);
    m_outside.Assign(other.m_outside);
    // The names stay with the shape that compiled them; the concrete class
    // deletes its old lists before taking on another's content.
    return *this;
}
