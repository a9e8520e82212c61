// A shape: what a model draws, an ordered list of primitives with common
// drawing state (colour mode, mask state and the two mask colour matrices).
//
// This class holds the state and answers the scene's picking, sorting,
// selection and bookkeeping questions. Drawing (display lists, opaque and
// translucent groups, stencil masks and gradient fills) is done by the
// concrete shape classes through Compile and Draw.
#pragma once

#include "scene3d/Math3D.h"
#include "scene3d/Object.h"

#include <memory>
#include <vector>

class wxZO3DModel;
class wxZO3DPrimitive;

class wxZO3DShape : public wxZO3DObject
{
public:
    using PrimitiveList = std::vector<std::shared_ptr<wxZO3DPrimitive>>;

    // Object flags of shapes.
    static constexpr std::uint32_t kCulling = 0x100;
    static constexpr std::uint32_t kLightingOff = 0x200;
    static constexpr std::uint32_t kLineLoopGroups = 0x400;
    static constexpr std::uint32_t kOutline = 0x10000;

    explicit wxZO3DShape(wxZO3DModel* model);
    // The same owner and primitives (shared), colour mode, depth offset, mask
    // state and matrices.
    wxZO3DShape(const wxZO3DShape& other);
    wxZO3DShape& operator=(const wxZO3DShape& other)
    {
        Assign(other);
        return *this;
    }
    ~wxZO3DShape() override;

    wxZO3DShape* Clone() const override = 0;

    virtual wxZO3DModel* GetModel() const { return m_model; }
    virtual bool IsCullingOn() const { return (GetFlags() & kCulling) != 0; }
    // Colour mode: 0 one colour per primitive, 1 (and 2) gradient with smooth shading.
    virtual int GetStateA() const { return m_colourMode; }
    virtual float GetDepthOffset() const { return m_depthOffset; }
    // Mask state: 0 content, 1 and 2 masks, 3 and 4 their closing copies, 5 gradient fill.
    virtual int GetStateB() const { return m_maskState; }
    virtual void SetModel(wxZO3DModel* model) { m_model = model; }
    virtual void SetCulling(bool on);
    virtual void SetStateA(int mode) { m_colourMode = mode; }
    virtual void SetDepthOffset(float offset) { m_depthOffset = offset; }
    virtual void SetStateB(int state) { m_maskState = state; }
    // A clone bound to the model with copies of the primitives (vertices and
    // textures copied) ...
    virtual std::shared_ptr<wxZO3DShape> CloneFor(wxZO3DModel* model) const;
    // ... or with vertices copied and textures shared.
    virtual std::shared_ptr<wxZO3DShape> CloneForModel(wxZO3DModel* model) const;
    virtual void Compile() = 0;
    virtual void UploadTextures();
    virtual void Draw(int pass, const wxZO3DMatrix& colourMatrix) = 0;
    // The nearest primitive the ray meets (the earlier one on equal distance).
    virtual bool HitTest(const wxZO3DVector& origin, const wxZO3DVector& direction, wxZO3DVector& point,
                         wxZO3DPrimitive*& primitive);
    virtual wxZO3DVector GetCenter(bool firstOnly);
    virtual void SetColour(const wxZO3DColor& colour);
    virtual wxZO3DColor* GetColour();
    virtual bool Test(const wxZO3DVector& planePoint, const wxZO3DVector& planeNormal, bool all);
    virtual bool Intersects(const wxZO3DVector& q0, const wxZO3DVector& q1, const wxZO3DVector& q2,
                            const wxZO3DVector& q3);
    // Always contains the origin.
    virtual wxZO3DRect GetBoundingRect();
    virtual void SetMaskMode(bool united, const wxZO3DMatrix& inside, const wxZO3DMatrix& outside);
    virtual int GetTextureMemory();
    virtual wxZO3DShape& Assign(const wxZO3DShape& other);

    PrimitiveList& GetPrimitives() { return m_primitives; }
    const wxZO3DMatrix& GetInsideMatrix() const { return m_inside; }
    const wxZO3DMatrix& GetOutsideMatrix() const { return m_outside; }

protected:
    // Display-list names, 0 for none; the concrete classes create and delete them.
    unsigned m_list1 = 0;
    unsigned m_list2 = 0;
    PrimitiveList m_gradient;

private:
    std::shared_ptr<wxZO3DShape> CloneWith(wxZO3DModel* model, bool deep) const;

    wxZO3DModel* m_model;
    PrimitiveList m_primitives;
    int m_colourMode = 0;
    float m_depthOffset = 1.0384709f;
    int m_maskState = 0;
    wxZO3DMatrix m_inside;
    wxZO3DMatrix m_outside;
};
