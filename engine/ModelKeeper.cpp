#include "engine/ModelKeeper.h"

#include "scene3d/Canvas.h"

namespace NImageBuilder {

C3DModelKeeper::~C3DModelKeeper()
{
    Clear();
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
}

} // namespace NImageBuilder
