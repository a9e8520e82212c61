/*
 * Keeps one process-wide host that makes its effect manager on demand, answers the model's effect
 * lookups through it and remembers which unknown ids were already logged.
 */
#include "engine/effects/EffectHost.h"

#include "engine/effects/EffectPath.h"

#include <wx/log.h>

#include <memory>
#include <set>

namespace {

class CEffectHost : public IZoEffectSource
{
public:
    ~CEffectHost() override
    {
        // Another source may have been registered since; that one must stay.
        if (GetEffectSource() == this)
            SetEffectSource(nullptr);
    }

    wxZOEffectManager& Manager()
    {
        if (!m_manager) {
            // Stored before loading, so a load that finds nothing is not repeated at the next
            // lookup.
            m_manager = std::make_unique<wxZOEffectManager>();
            m_manager->Load(wxString());
        }
        return *m_manager;
    }

    const wxZOEffect* GetEffect(int id) override { return Manager().GetEffect(id); }

    // unknownIds is kept, so a new manager does not repeat old warnings.
    void DeleteManager() { m_manager.reset(); }

    std::set<int> unknownIds;

private:
    std::unique_ptr<wxZOEffectManager> m_manager;
};

CEffectHost& Host()
{
    static CEffectHost host;
    return host;
}

} // namespace

wxZOEffectManager& GetEffectManager()
{
    return Host().Manager();
}

void DeleteEffectManager()
{
    Host().DeleteManager();
}

void RegisterEffectHost()
{
    SetEffectSource(&Host());
    NObjBuilder::InstallEffectPath();
}

bool NoteUnknownEffectId(int id)
{
    if (!Host().unknownIds.insert(id).second)
        return false;
    wxLogWarning("No effect plug-in provides the effect %d; its items are drawn without the effect", id);
    return true;
}
