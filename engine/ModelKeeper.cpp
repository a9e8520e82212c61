#include "engine/ModelKeeper.h"

#include "scene3d/Canvas.h"

#include <functional>

namespace NImageBuilder {

C3DModelKeeper::~C3DModelKeeper()
{
    Clear();
}

void C3DModelKeeper::Add(wxZO3DModel* model)
{
    if (m_models.insert(model).second && (m_models.size() == 1 || std::less<wxZO3DModel*>()(model, m_first)))
        m_first = model;
}

void C3DModelKeeper::Clear()
{
    if (!m_canvas)
        return;
    while (!m_models.empty()) {
        wxZO3DModel* model = *m_models.begin();
        m_canvas->RemoveModel(model);
        m_models.erase(m_models.begin());
    }
    m_first = nullptr;
}

} // namespace NImageBuilder
