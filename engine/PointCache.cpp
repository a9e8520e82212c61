/*
 * Hands out the point lists of calculators, computing each list once per thread for as long as it
 * is kept. A request builds a key from the calculator's inputs and the point order, looks it up in
 * the thread's own map, and computes and stores the list on a miss. As each thread has its own
 * map, no lock is needed. The lists are handed out as shared pointers to const, so a list lives on
 * with its users after the map drops it.
 */
#include "engine/PointCache.h"

#include "engine/Calculator.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace NImageBuilder {

namespace {

// An oval's edge ring is 182 points of 24 bytes: at most about 2 MB per
// thread, and a page of a few hundred differently sized ovals keeps all.
const std::size_t kListLimit = 512;

struct SListKey
{
    SCalculatorKey calculator;
    EPointForm form = kPointFormInOrder;
};

// Keys compare bit for bit: equal bits give equal points, and a NaN input
// is found again like any other.
struct SListKeyEqual
{
    bool operator()(const SListKey& a, const SListKey& b) const
    {
        return a.form == b.form && a.calculator.kind == b.calculator.kind &&
               std::memcmp(a.calculator.values.data(), b.calculator.values.data(),
                           sizeof(double) * a.calculator.values.size()) == 0;
    }
};

struct SListKeyHash
{
    std::size_t operator()(const SListKey& key) const
    {
        // Mixes in the same fields that the equality compares: kind, form and every value. A field
        // added to one must be added to the other, or equal keys could hash apart and never be
        // found.
        std::uint64_t h = MixSceneKey(std::uint64_t(key.calculator.kind), std::uint64_t(key.form));
        for (const double value : key.calculator.values)
            h = MixSceneKey(h, value);
        return std::size_t(h);
    }
};

typedef std::shared_ptr<const CManyPointsShape::TPoints> TListPtr;
typedef std::unordered_map<SListKey, TListPtr, SListKeyHash, SListKeyEqual> TLists;

TLists& KeptLists()
{
    thread_local TLists lists;
    return lists;
}

void ComputePoints(CManyPointsShape::TPoints& points, const CCalculatorBase& calculator, EPointForm form)
{
    const int n = calculator.GetPointCount();
    switch (form) {
    case kPointFormInOrder:
        // A negative count is raised to 0 first, since converted to an unsigned size it would ask
        // for a huge reserve.
        points.reserve(points.size() + std::max(n, 0));
        for (int i = 0; i < n; ++i)
            CManyPointsShape::AddPoint(points, calculator.GetPoint(i), kPointVertex);
        break;
    case kPointFormZigzag:
        points.reserve(points.size() + std::max(n, 0));
        // Takes one point from each end per step and the middle one last when n is odd: n = 5
        // gives 0, 4, 1, 3, 2.
        for (int i = 0; i < n / 2; ++i) {
            CManyPointsShape::AddPoint(points, calculator.GetPoint(i), kPointVertex);
            CManyPointsShape::AddPoint(points, calculator.GetPoint(n - 1 - i), kPointVertex);
        }
        if (n % 2 != 0)
            CManyPointsShape::AddPoint(points, calculator.GetPoint(n / 2), kPointVertex);
        break;
    case kPointFormEdgeRing:
        points.reserve(points.size() + 2 * size_t(std::max(n + 1, 0)));
        // Runs to n inclusive, one pair more than the point count: n = 90 gives 91 pairs, 182
        // points.
        for (int i = 0; i <= n; ++i) {
            CManyPointsShape::AddPoint(points, calculator.GetPoint(i, false), kPointVertex);
            CManyPointsShape::AddPoint(points, calculator.GetPoint(i, true), kPointVertex);
        }
        break;
    }
}

} // namespace

TListPtr GetCalculatorPoints(const CCalculatorBase& calculator, EPointForm form)
{
    SListKey key;
    key.form = form;
    // Without a key the list is computed afresh on each call and not stored.
    const bool kept = calculator.GetKey(key.calculator);
    TLists& lists = KeptLists();
    if (kept) {
        const auto it = lists.find(key);
        if (it != lists.end())
            return it->second;
    }
    auto computed = std::make_shared<CManyPointsShape::TPoints>();
    ComputePoints(*computed, calculator, form);
    if (kept) {
        // Shapes hold the lists they share: clearing drops none of theirs.
        if (lists.size() >= kListLimit)
            lists.clear();
        lists.emplace(key, computed);
    }
    return computed;
}

std::size_t GetKeptPointListCount()
{
    return KeptLists().size();
}

std::size_t GetPointListLimit()
{
    return kListLimit;
}

} // namespace NImageBuilder
