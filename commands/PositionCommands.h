#pragma once
// Align, centre, distribute and restore-size: a strategy sees every item
// first and then answers, item by item, its new centre or size. The commands
// run the strategy once, when they are built, and keep the answers.
#include "commands/CommandBase.h"
#include "commands/ExactWrites.h"

#include "model/core/ZoInterfaces.h"
#include "model/document/ZoPage.h"

#include <map>
#include <memory>
#include <vector>

namespace NZoCommand
{
typedef std::shared_ptr<IZoGeometry> GeometryPtr;

// A position strategy: Visit every item, Finish once, then GetPosition of
// every item (its new centre, page pixels, y down).
class CPosChangerBase : public zowx::geom::CPSRTypeKeeper
{
public:
    virtual ~CPosChangerBase() = default;
    virtual void Visit(const GeometryPtr& item) = 0;
    virtual void Finish() {}
    virtual TPoint GetPosition(const GeometryPtr& item) = 0;
};

// The strategy of an alignment id (8318 to 8327); any other id centres
// horizontally on the page. Only the page-centring strategies read the page
// owner's page size.
std::unique_ptr<CPosChangerBase> MakePosChanger(const IZoPageOwner& pageOwner, int commandId);

// Moves the centres of the selected items with geometry.
class CChangeItemPosition : public CCommandBase
{
public:
    typedef std::vector<CZoObjPtr> Items;
    // new centre, old centre
    typedef std::pair<zowx::geom::CPointF, zowx::geom::CPointF> NewAndOld;

    CChangeItemPosition(int commandId, CZoFlashDocument* document, const IZoPageOwner& pageOwner,
                        const std::shared_ptr<CZoPage>& page, const std::shared_ptr<Items>& items);

    bool DoIt() override;
    bool UndoIt() override;
    bool ChangesStage(bool) override { return true; }
    bool GetSelectFlag(bool) override { return true; }
    // Writes the new (0) or the old (1) centres.
    virtual bool Apply(int index);

    const std::map<GeometryPtr, NewAndOld>& GetPositions() const { return m_positions; }

private:
    std::shared_ptr<CZoPage> m_page;
    std::map<GeometryPtr, NewAndOld> m_positions;
    CExactWrites m_writes;
};

// Gives the selected items with geometry their base size.
class CChangeItemSize : public CCommandBase
{
public:
    typedef std::vector<CZoObjPtr> Items;
    typedef std::pair<zowx::geom::CPointF, zowx::geom::CPointF> NewAndOld;

    CChangeItemSize(const std::shared_ptr<CZoPage>& page, int commandId, CZoFlashDocument* document,
                    const std::shared_ptr<Items>& items);

    bool DoIt() override;
    bool UndoIt() override;
    bool ChangesStage(bool) override { return true; }
    bool GetSelectFlag(bool) override { return true; }
    virtual bool Apply(int index);

    const std::map<GeometryPtr, NewAndOld>& GetSizes() const { return m_sizes; }

private:
    std::shared_ptr<CZoPage> m_page;
    std::map<GeometryPtr, NewAndOld> m_sizes;
    CExactWrites m_writes;
};
}  // namespace NZoCommand
