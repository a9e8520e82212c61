#pragma once
// The drag object of the gesture in progress: the stage holds at most one,
// made at a left press and dropped when the gesture ends. Creation tools
// derive from CDraggingToCreate, modifying drags from CDraggingToModify.
#include "foundation/geom/Geometry.h"

#include <memory>

class CDraggingPoint
{
public:
    virtual ~CDraggingPoint() = default;
};

class CDraggingToCreate : public CDraggingPoint
{
};

class CDraggingToModify : public CDraggingPoint
{
};

inline bool IsModifyDragTool(const std::shared_ptr<CDraggingPoint>& tool)
{
    return dynamic_cast<const CDraggingToModify*>(tool.get()) != nullptr;
}

inline bool IsCreationTool(const std::shared_ptr<CDraggingPoint>& tool)
{
    return dynamic_cast<const CDraggingToCreate*>(tool.get()) != nullptr;
}
