#pragma once
// The program's one effect manager and its registration as the model's
// effect source.
#include "engine/effects/EffectManager.h"

#include <memory>
#include <set>

// The manager, made and loaded from the program folder on first use, deleted
// at exit (the plug-in libraries stay mapped).
wxZOEffectManager& GetEffectManager();

// Deletes the manager at exit (the plug-in libraries stay mapped); a later
// GetEffectManager makes and loads a new one.
void DeleteEffectManager();

// Makes the host the source that GetEffectById asks and installs the effect
// path of the item builders. Call it before the first document loads: effect
// units cache their properties per effect id.
void RegisterEffectHost();

// Logs one warning per id and run for an effect id that no plug-in provides;
// true the first time the id is noted.
bool NoteUnknownEffectId(int id);

class CZoObj;

// The effect ids that units of the document (its pages, its library and
// every group inside them) name but that no loaded plug-in provides, so
// that loading and publishing can tell the user.
std::set<int> CollectUnknownEffectIds(const std::shared_ptr<CZoObj>& root);

// What the user is told of them: which ids are missing and that the items
// are drawn without those effects. Empty when there are none.
wxString DescribeUnknownEffects(const std::set<int>& ids);
