/*
 * Works out new centres or sizes for a set of items and applies them as undoable commands. A
 * strategy from MakePosChanger gets the items through Visit, sums up in Finish and then answers
 * GetPosition; the calls must come in that order, as an edge, average or spacing depends on the
 * whole set. The command's constructor runs all this while the items are still unmoved and stores
 * new and old values in pairs. DoIt writes the new ones through m_writes, which also carries redo
 * and undo. Sizes take the same path with CSizeChangerRestore.
 */
#include "commands/PositionCommands.h"

#include "foundation/base/CommandIds.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <set>
#include <tuple>

namespace NZoCommand
{
namespace {

using zowx::geom::CPointF;
using zowx::geom::CRectF;

// ---- Edge alignment --------------------------------------------------------

class CPosChanger_Edge : public CPosChangerBase
{
public:
    // Keeps the outermost edge seen so far. The first item sets it whatever its value, since
    // m_extreme starts empty and not at a number.
    void Visit(const GeometryPtr& item) override
    {
        const double edge = EdgeOf(item->GetBoundingRect());
        if (!m_extreme || IsBeyond(edge, *m_extreme))
            m_extreme = edge;
    }
    TPoint GetPosition(const GeometryPtr& item) override
    {
        const TPoint centre = item->GetCenter();
        return m_extreme ? NewCentre(centre, item->GetBoundingRect(), *m_extreme) : centre;
    }

protected:
    virtual double EdgeOf(const CRectF& box) const = 0;
    virtual bool IsBeyond(double edge, double extreme) const = 0;
    virtual TPoint NewCentre(const TPoint& c, const CRectF& box, double extreme) const = 0;

private:
    std::optional<double> m_extreme;
};

class CPosChanger_L : public CPosChanger_Edge
{
    double EdgeOf(const CRectF& b) const override { return b.origin.x; }
    bool IsBeyond(double edge, double extreme) const override { return edge < extreme; }
    // The distance from edge to centre is kept: with a centre at 50, a left edge at 30 and the
    // extreme at 10, the new centre is 50 - 30 + 10 = 30.
    TPoint NewCentre(const TPoint& c, const CRectF& b, double e) const override { return {c.x - b.origin.x + e, c.y}; }
};

class CPosChanger_R : public CPosChanger_Edge
{
    double EdgeOf(const CRectF& b) const override { return b.origin.x + b.size.x; }
    bool IsBeyond(double edge, double extreme) const override { return edge > extreme; }
    TPoint NewCentre(const TPoint& c, const CRectF& b, double e) const override
    {
        return {c.x - (b.origin.x + b.size.x) + e, c.y};
    }
};

class CPosChanger_T : public CPosChanger_Edge
{
    double EdgeOf(const CRectF& b) const override { return b.origin.y; }
    bool IsBeyond(double edge, double extreme) const override { return edge < extreme; }
    TPoint NewCentre(const TPoint& c, const CRectF& b, double e) const override { return {c.x, c.y - b.origin.y + e}; }
};

class CPosChanger_B : public CPosChanger_Edge
{
    double EdgeOf(const CRectF& b) const override { return b.origin.y + b.size.y; }
    bool IsBeyond(double edge, double extreme) const override { return edge > extreme; }
    TPoint NewCentre(const TPoint& c, const CRectF& b, double e) const override
    {
        return {c.x, c.y - (b.origin.y + b.size.y) + e};
    }
};

// ---- Common centre ---------------------------------------------------------

class CPosChanger_Center : public CPosChangerBase
{
public:
    void Visit(const GeometryPtr& item) override { m_values.push_back(CoordinateOf(item->GetCenter())); }
    void Finish() override
    {
        double sum = 0;
        for (double value : m_values)
            sum += value;
        // Centres at 10, 20 and 60 give 30, the mean of the centres and not the middle of their
        // span, 35. The test keeps an empty set from dividing by zero.
        m_average = m_values.empty() ? 0.0 : sum / static_cast<double>(m_values.size());
    }
    TPoint GetPosition(const GeometryPtr& item) override { return NewCentre(item->GetCenter(), m_average); }

protected:
    virtual double CoordinateOf(const TPoint& centre) const = 0;
    virtual TPoint NewCentre(const TPoint& centre, double average) const = 0;

private:
    std::vector<double> m_values;
    // Finish replaces this start value; a GetPosition before it would answer with the largest
    // double.
    double m_average = std::numeric_limits<double>::max();
};

class CPosChanger_HC : public CPosChanger_Center
{
    double CoordinateOf(const TPoint& c) const override { return c.x; }
    TPoint NewCentre(const TPoint& c, double average) const override { return {average, c.y}; }
};

class CPosChanger_VC : public CPosChanger_Center
{
    double CoordinateOf(const TPoint& c) const override { return c.y; }
    TPoint NewCentre(const TPoint& c, double average) const override { return {c.x, average}; }
};

// ---- Centre of the page ----------------------------------------------------

class CPosChanger_CenterPage : public CPosChangerBase
{
public:
    // Each item's centre goes to half the page size on its own, so the items do not keep their
    // distances along that axis. Visit therefore has nothing to collect.
    explicit CPosChanger_CenterPage(double half) : m_half(half) {}
    void Visit(const GeometryPtr&) override {}
    TPoint GetPosition(const GeometryPtr& item) override { return NewCentre(item->GetCenter(), m_half); }

protected:
    virtual TPoint NewCentre(const TPoint& centre, double half) const = 0;

private:
    double m_half;
};

class CPosChanger_HP : public CPosChanger_CenterPage
{
public:
    explicit CPosChanger_HP(const IZoPageOwner& owner) : CPosChanger_CenterPage(0.5 * owner.GetPageSize().first) {}

private:
    TPoint NewCentre(const TPoint& c, double half) const override { return {half, c.y}; }
};

class CPosChanger_VP : public CPosChanger_CenterPage
{
public:
    explicit CPosChanger_VP(const IZoPageOwner& owner) : CPosChanger_CenterPage(0.5 * owner.GetPageSize().second) {}

private:
    TPoint NewCentre(const TPoint& c, double half) const override { return {c.x, half}; }
};

// ---- Equal spacing ---------------------------------------------------------

// The narrowest extent starts above any real one.
constexpr double kNoExtentYet = 2147483647.0;

// Orders the items by centre along one axis and makes the gaps between neighbours equal. The low
// edge of the first and the high edge of the last stay in place, unless Finish has to limit the
// overlap.
class CPosChanger_EqSpace : public CPosChangerBase
{
public:
    void Visit(const GeometryPtr& item) override
    {
        const CRectF box = item->GetBoundingRect();
        const double p = PositionOf(box), e = ExtentOf(box);
        // A negative extent is put in order by min and max: p = 50 and e = -20 give low 30, high
        // 50 and centre 40.
        m_entries.insert({p + e * 0.5, std::min(p, p + e), std::max(p, p + e), item});
    }
    void Finish() override
    {
        // A single item has no gap, and the division by gaps below would be by zero. While
        // m_newCentres is empty, GetPosition gives the items their present centres.
        if (m_entries.size() < 2)
            return;
        double total = 0, narrowest = kNoExtentYet;
        for (const SEntry& entry : m_entries) {
            total += entry.high - entry.low;
            narrowest = std::min(narrowest, entry.high - entry.low);
        }
        if (total == 0)
            return;
        const double gaps = static_cast<double>(m_entries.size() - 1);
        double start = m_entries.begin()->low;
        // Boxes 0 to 10, 20 to 30 and 80 to 100 take up 40 of a span of 100, so the two gaps are
        // 30 and the boxes start at 0, 40 and 80. A negative gap means an overlap.
        double gap = (m_entries.rbegin()->high - start - total) / gaps;
        // With an overlap wider than the narrowest item, an item could start before its
        // predecessor, so the gap stops at -narrowest. That lengthens the run, and start moves
        // back by half the growth to keep its middle. Boxes 0 to 40 and 15 to 25 give a gap of
        // -25, cut to -10, and start goes from 0 to -7.5; the run then reaches from -7.5 to 32.5,
        // still around 12.5.
        if (gap < -narrowest) {
            start -= gaps * (-narrowest - gap) * 0.5;
            gap = -narrowest;
        }
        double position = start;
        for (const SEntry& entry : m_entries) {
            const double extent = entry.high - entry.low;
            m_newCentres[entry.item.get()] = position + extent * 0.5;
            position += extent + gap;
        }
    }
    TPoint GetPosition(const GeometryPtr& item) override
    {
        const auto found = m_newCentres.find(item.get());
        const TPoint centre = item->GetCenter();
        if (found == m_newCentres.end())
            return centre;
        // The stored value is a box centre, which need not equal the item's own centre, so the
        // item is moved by the difference of the new and present box centres.
        const CRectF box = item->GetBoundingRect();
        return Moved(centre, found->second - (PositionOf(box) + ExtentOf(box) * 0.5));
    }

protected:
    virtual double PositionOf(const CRectF& box) const = 0;
    virtual double ExtentOf(const CRectF& box) const = 0;
    virtual TPoint Moved(const TPoint& centre, double offset) const = 0;

private:
    struct SEntry
    {
        double centre, low, high;
        GeometryPtr item;
        bool operator<(const SEntry& other) const
        {
            // The pointer comes last so that two items with equal boxes both stay in the set,
            // while the same item visited twice is held once.
            return std::make_tuple(centre, low, high, item.get()) <
                   std::make_tuple(other.centre, other.low, other.high, other.item.get());
        }
    };
    std::set<SEntry> m_entries;
    // Keyed by raw pointer; the entries in m_entries share ownership of the items and so keep
    // these keys valid.
    std::map<const IZoGeometry*, double> m_newCentres;
};

class CPosChanger_HQ : public CPosChanger_EqSpace
{
    double PositionOf(const CRectF& b) const override { return b.origin.x; }
    double ExtentOf(const CRectF& b) const override { return b.size.x; }
    TPoint Moved(const TPoint& c, double offset) const override { return {c.x + offset, c.y}; }
};

class CPosChanger_VQ : public CPosChanger_EqSpace
{
    double PositionOf(const CRectF& b) const override { return b.origin.y; }
    double ExtentOf(const CRectF& b) const override { return b.size.y; }
    TPoint Moved(const TPoint& c, double offset) const override { return {c.x, c.y + offset}; }
};

// ---- Sizes -----------------------------------------------------------------

class CSizeChangerBase : public zowx::geom::CPSRTypeKeeper
{
public:
    virtual ~CSizeChangerBase() = default;
    virtual void Visit(const GeometryPtr& item) = 0;
    virtual void Finish() {}
    virtual TPoint GetSize(const GeometryPtr& item) = 0;
};

class CSizeChangerRestore : public CSizeChangerBase
{
public:
    void Visit(const GeometryPtr&) override {}
    TPoint GetSize(const GeometryPtr& item) override { return item->GetOriginalSize(); }
};

// The items that have geometry, in list order.
std::vector<GeometryPtr> WithGeometry(const std::vector<CZoObjTypes::CZoObjPtr>* items)
{
    // Objects without IZoGeometry and empty pointers drop out at the cast, and a null list gives
    // an empty result, so the constructors need no checks of their own.
    std::vector<GeometryPtr> out;
    if (items)
        for (const auto& object : *items)
            if (auto geometry = std::dynamic_pointer_cast<IZoGeometry>(object))
                out.push_back(geometry);
    return out;
}

}  // namespace

std::unique_ptr<CPosChangerBase> MakePosChanger(const IZoPageOwner& pageOwner, int commandId)
{
    switch (commandId) {
    case ID_ALIGN_LEFT:
        return std::make_unique<CPosChanger_L>();
    case ID_ALIGN_CENTER_HORIZONTAL:
        return std::make_unique<CPosChanger_HC>();
    case ID_ALIGN_RIGHT:
        return std::make_unique<CPosChanger_R>();
    case ID_ALIGN_TOP:
        return std::make_unique<CPosChanger_T>();
    case ID_ALIGN_CENTER_VERTICAL:
        return std::make_unique<CPosChanger_VC>();
    case ID_ALIGN_BOTTOM:
        return std::make_unique<CPosChanger_B>();
    case ID_ALIGN_PAGE_CENTER_VERTICAL:
        return std::make_unique<CPosChanger_VP>(pageOwner);
    case ID_EQUAL_SPACING_HORIZONTAL:
        return std::make_unique<CPosChanger_HQ>();
    case ID_EQUAL_SPACING_VERTICAL:
        return std::make_unique<CPosChanger_VQ>();
    // Horizontal page centring has no case of its own, so an id not listed above ends up here too.
    default:
        return std::make_unique<CPosChanger_HP>(pageOwner);
    }
}

CChangeItemPosition::CChangeItemPosition(int commandId, CZoFlashDocument* document, const IZoPageOwner& pageOwner,
                                         const std::shared_ptr<CZoPage>& page, const std::shared_ptr<Items>& items)
    : CCommandBase(commandId, document), m_page(page)
{
    const auto geometry = WithGeometry(items.get());
    auto strategy = MakePosChanger(pageOwner, commandId);
    for (const auto& item : geometry)
        strategy->Visit(item);
    strategy->Finish();
    for (const auto& item : geometry) {
        // The first of the pair is the new centre, the second the old one. Nothing moves until
        // DoIt, so the strategy still sees the old layout for each item.
        m_positions[item] = NewAndOld(strategy->GetPosition(item), item->GetCenter());
        m_writes.Track(std::dynamic_pointer_cast<CZoObj>(item));
    }
}

// Index 0 writes the new centres, any other index the old ones. The values are absolute, so
// nothing is worked out again here.
bool CChangeItemPosition::Apply(int index)
{
    for (const auto& entry : m_positions)
        entry.first->SetCenter(index == 0 ? entry.second.first : entry.second.second);
    return true;
}

bool CChangeItemPosition::DoIt()
{
    // Apply runs on the first do only. A redo is left to m_writes, with the items tracked in the
    // constructor.
    if (m_writes.HasRun())
        m_writes.Redo();
    else
        m_writes.FirstDo([this] { Apply(0); });
    return true;
}

bool CChangeItemPosition::UndoIt()
{
    m_writes.Undo();
    return true;
}

CChangeItemSize::CChangeItemSize(const std::shared_ptr<CZoPage>& page, int commandId, CZoFlashDocument* document,
                                 const std::shared_ptr<Items>& items)
    : CCommandBase(commandId, document), m_page(page)
{
    const auto geometry = WithGeometry(items.get());
    CSizeChangerRestore strategy;
    // CSizeChangerRestore does nothing in Visit and Finish; the calls keep the order that a size
    // strategy depending on the whole set would need.
    for (const auto& item : geometry)
        strategy.Visit(item);
    strategy.Finish();
    for (const auto& item : geometry) {
        // An item already at its original size gets an entry as well, with two equal values.
        m_sizes[item] = NewAndOld(strategy.GetSize(item), item->GetSize());
        m_writes.Track(std::dynamic_pointer_cast<CZoObj>(item));
    }
}

bool CChangeItemSize::Apply(int index)
{
    for (const auto& entry : m_sizes)
        entry.first->SetSize(index == 0 ? entry.second.first : entry.second.second);
    return true;
}

bool CChangeItemSize::DoIt()
{
    if (m_writes.HasRun())
        m_writes.Redo();
    else
        m_writes.FirstDo([this] { Apply(0); });
    return true;
}

bool CChangeItemSize::UndoIt()
{
    m_writes.Undo();
    return true;
}
}  // namespace NZoCommand
