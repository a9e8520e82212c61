#pragma once
// The effect path of the item builders, installed into them by the host.
#include "engine/ItemBuilders.h"
#include "engine/effects/EffectPass.h"

class CZoGeometryItem;

namespace NObjBuilder {

// The effect of the builder's item's unit that is active at the frame, with
// that item as owner; null when the context applies no effects, the item has
// no geometry, no unit is active or its effect id is 0. An id that no
// plug-in provides is noted once and gives null, so the item is drawn as
// built instead of vanishing.
const wxZOEffect* GetActiveEffect(CBuilderBase& builder, std::shared_ptr<CZoGeometryItem>& owner);

// Builds the copy with a builder of its own: all its primitives but editor
// aids into all, and its box shade, which must be its only primitive, into
// single. False when the copy has no builder or no single box shade.
bool BuildChild(CBuilderBase& builder, SBuildStatus& status, TList* all, TList* single,
                const CZoObjTypes::CZoObjPtr& copy);

// The frame of the builder's item through its active effect: three passes
// over the whole item; a text item's middle pass runs once per letter, and a
// group's context counts the members that contributed. False leaves the
// frame to the plain path.
bool BuildWithEffect(CBuilderBase& builder, SBuildStatus& status, TList& out);

// Installs BuildWithEffect as the builders' effect path.
void InstallEffectPath();

} // namespace NObjBuilder
