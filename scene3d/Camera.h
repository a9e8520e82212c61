// Cameras turn the scene into pixels and pixels back into rays. The
// orthographic camera shows viewport size / zoom scene units and makes the
// layer a 2D renderer.
#pragma once

#include "scene3d/Math3D.h"
#include "scene3d/Object.h"

class wxZO3DCamera : public wxZO3DObject
{
public:
    // Object flags that mirror an axis of the placement when the view is loaded.
    static constexpr std::uint32_t kMirrorX = 0x100;
    static constexpr std::uint32_t kMirrorY = 0x200;
    static constexpr std::uint32_t kMirrorZ = 0x400;

    wxZO3DCamera();
    wxZO3DCamera(const wxZO3DCamera& other);
    wxZO3DCamera& operator=(const wxZO3DCamera& other)
    {
        Assign(other);
        return *this;
    }
    ~wxZO3DCamera() override;

    wxZO3DCamera* Clone() const override;

    // The placement: camera space to world space.
    virtual wxZO3DMatrix& GetMatrix() { return m_matrix; }
    virtual float GetNear() const { return m_near; }
    virtual float GetFar() const { return m_far; }
    virtual int GetViewportWidth() const { return m_viewportWidth; }
    virtual int GetViewportHeight() const { return m_viewportHeight; }
    virtual float GetZoomX() const { return m_zoomX; }
    virtual float GetZoomY() const { return m_zoomY; }
    // Places the camera at eye looking toward target, rolled by roll radians.
    virtual void LookAt(const wxZO3DVector& eye, const wxZO3DVector& target, float roll);
    virtual void SetMatrix(const wxZO3DMatrix& matrix) { m_matrix.Assign(matrix); }
    virtual void SetNear(float value) { m_near = value; }
    virtual void SetFar(float value) { m_far = value; }
    virtual void SetViewportWidth(int value) { m_viewportWidth = value; }
    virtual void SetViewportHeight(int value) { m_viewportHeight = value; }
    virtual void SetZoomX(float value) { m_zoomX = value; }
    virtual void SetZoomY(float value) { m_zoomY = value; }
    // Loads the model-view matrix (the inverse of the mirrored placement).
    virtual void Apply();
    // A pick ray through a pixel offset from the viewport's centre; nothing here.
    virtual void Unproject(float x, float y, wxZO3DVector& origin, wxZO3DVector& direction);
    virtual wxZO3DCamera& Assign(const wxZO3DCamera& other);
    using wxZO3DObject::Assign;

private:
    wxZO3DMatrix m_matrix;
    float m_near = 2.0f;
    float m_far = 32767.0f;
    int m_viewportWidth = 1;
    int m_viewportHeight = 1;
    float m_zoomX = 1.0f;
    float m_zoomY = 1.0f;
};

class wxZO3DOrthoCamera : public wxZO3DCamera
{
public:
    wxZO3DOrthoCamera() = default;
    wxZO3DOrthoCamera(const wxZO3DOrthoCamera& other) = default;
    wxZO3DOrthoCamera& operator=(const wxZO3DOrthoCamera& other)
    {
        Assign(other);
        return *this;
    }

    wxZO3DOrthoCamera* Clone() const override;
    // Viewport, orthographic projection, then the view.
    void Apply() override;
    void Unproject(float x, float y, wxZO3DVector& origin, wxZO3DVector& direction) override;
    virtual wxZO3DOrthoCamera& Assign(const wxZO3DOrthoCamera& other);
    using wxZO3DCamera::Assign;
};
