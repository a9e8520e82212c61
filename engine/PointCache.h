// The point lists of outline calculators, kept by the inputs that decide
// them. An oval that moves or turns without resizing gives the same points
// on every frame (its place is in the shape's matrix), and computing them
// again, two angles and a normal per point, was most of a moving page's
// walk. Lists are kept per thread, for a bounded number of keys.
#pragma once

#include "engine/Primitive.h"

#include <cstddef>
#include <memory>

namespace NImageBuilder {

class CCalculatorBase;

// The orders in which a shape takes a calculator's points.
enum EPointForm
{
    // Points 0 .. n - 1.
    kPointFormInOrder,
    // The zigzag of a quad strip: 0, n - 1, 1, n - 2, ...
    kPointFormZigzag,
    // Points 0 .. n, each outside then inside: the quad strip of an edge.
    kPointFormEdgeRing
};

// The set-up calculator's points in the form: the kept list when the
// calculator offers a key and the list was computed before, else computed
// (and kept when there is a key). Kept lists never change.
std::shared_ptr<const CManyPointsShape::TPoints> GetCalculatorPoints(const CCalculatorBase& calculator,
                                                                     EPointForm form);

// How many point lists the calling thread keeps, for tests.
std::size_t GetKeptPointListCount();
// The most a thread keeps; one more clears the lists kept so far.
std::size_t GetPointListLimit();

} // namespace NImageBuilder
