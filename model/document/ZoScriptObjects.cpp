/*
 * Names the properties that variables, script units and deform units have, each set being built on
 * the first call and then shared.
 */
#include "model/document/ZoScriptObjects.h"

const CZoObjTypes::TagIdSet& CZoVariable::GetTagSet() const
{
    static const TagIdSet ids =
        ZoTagSet({&NPropId::kVariableName, &NPropId::kVariableValue, &NPropId::kVariableKind});
    return ids;
}

const CZoObjTypes::TagIdSet& CZoScriptUnit::GetTagSet() const
{
    // Trigger and action each take the same four parts: kind, number, text and target.
    static const TagIdSet ids = ZoTagSet({&NPropId::kTriggerKind, &NPropId::kTriggerNumber,
                                          &NPropId::kTriggerText, &NPropId::kTriggerTarget,
                                          &NPropId::kActionKind, &NPropId::kActionNumber,
                                          &NPropId::kActionText, &NPropId::kActionTarget});
    return ids;
}

const CZoObjTypes::TagIdSet& CZoDeformUnit::GetTagSet() const
{
    // An empty set: deform units add no properties here.
    static const TagIdSet ids;
    return ids;
}
