// The scene models that one primitive (or one editor layer) put on a canvas.
// Clearing the keeper, or its end, removes them from the canvas again.
#pragma once

#include "foundation/base/Polymorphic.h"
#include "foundation/geom/Geometry.h"

#include <cstddef>
#include <set>

class wxZO3DCanvas;
class wxZO3DModel;

namespace NImageBuilder {

class C3DModelKeeper : public zolib::polymorphic
{
public:
    explicit C3DModelKeeper(wxZO3DCanvas* canvas) : m_canvas(canvas) {}
    C3DModelKeeper(const C3DModelKeeper&) = delete;
    C3DModelKeeper& operator=(const C3DModelKeeper&) = delete;
    ~C3DModelKeeper() override;

    // A model already kept stays once.
    void Add(wxZO3DModel* model);
    bool Contains(wxZO3DModel* model) const { return m_models.count(model) != 0; }
    // The model of the lowest address; null when none is kept.
    wxZO3DModel* GetFirstModel() const { return m_first; }
    // Removes every kept model from the canvas; without a canvas nothing.
    void Clear();
    // Forgets the models without removing them, for a canvas that is about
    // to go with all its models (removing them one by one costs more than
    // drawing a small page).
    void Release()
    {
        m_models.clear();
        m_first = nullptr;
        m_canvas = nullptr;
    }

    wxZO3DCanvas* GetCanvas() const { return m_canvas; }
    const std::set<wxZO3DModel*>& GetModels() const { return m_models; }
    size_t GetCount() const { return m_models.size(); }
    // A model kept here was made a mask: its stencil state stays with it.
    void SetHoldsMask() { m_holdsMask = true; }
    bool HoldsMask() const { return m_holdsMask; }

    // How the kept model was last placed when it was handed on: the matrix
    // and offset of the shape that took it. A shape placed the same way, bit
    // for bit, finds the model where it wants it and need not touch it (an
    // end state shown again, a shape that stands still).
    bool IsPlacedAt(const zowx::geom::C2DMatrix& matrix, const float offset[3]) const;
    void SetPlacement(const zowx::geom::C2DMatrix& matrix, const float offset[3]);

private:
    wxZO3DCanvas* m_canvas;
    bool m_holdsMask = false;
    std::set<wxZO3DModel*> m_models;
    // The set's first model, kept beside it: every frame asks each keeper
    // of the frame before for it, and the set's node is far from the keeper.
    wxZO3DModel* m_first = nullptr;
    bool m_placed = false;
    zowx::geom::C2DMatrix m_placedMatrix;
    float m_placedOffset[3] = {0.0f, 0.0f, 0.0f};
};

} // namespace NImageBuilder
