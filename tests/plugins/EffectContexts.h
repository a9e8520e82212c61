// Build contexts and record checks for the effect plug-in tests.
#pragma once

#include "engine/EffectTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

namespace effect_test {

typedef wxZOEffectTypes::Context_t Context_t;
typedef wxZOEffectTypes::RecipeList RecipeList;

// A context at frame of a unit of the length, whole item unless a letter is given.
inline Context_t MakeContext(int frame, int length, int letterIndex = -1, int letterCount = 0)
{
    Context_t context;
    context.frameInUnit = frame;
    context.unitLength = length;
    context.progress = length == 0 ? 0.0 : static_cast<double>(frame) / length;
    context.letterIndex = letterIndex;
    context.letterCount = letterCount;
    context.pageSize.width = 640;
    context.pageSize.height = 480;
    return context;
}

// A context at progress t.
inline Context_t AtProgress(double t, int letterIndex = -1, int letterCount = 0)
{
    Context_t context = MakeContext(0, 100, letterIndex, letterCount);
    context.progress = t;
    return context;
}

inline void SetValues(wxZOEffectTypes::ValueMap& values, std::initializer_list<std::pair<int, double>> pairs)
{
    for (const auto& pair : pairs)
        values[pair.first] = pair.second;
}

inline RecipeList BuildPass(const wxZOEffect& effect, Context_t context, int pass)
{
    context.pass = pass;
    RecipeList recipes;
    EXPECT_TRUE(effect.Build(context, recipes));
    return recipes;
}

// The value ids of an effect, without the closing 0.
inline std::vector<int> ValueIdsOf(const wxZOEffect& effect)
{
    std::vector<int> ids;
    for (const int* id = effect.GetValueIds(); id && *id != 0; ++id)
        ids.push_back(*id);
    return ids;
}

// An effect's table row: name, id, kind, category 3 and value ids.
inline void ExpectRow(const wxZOEffect* effect, const wchar_t* name, int id, int kind, const std::vector<int>& values)
{
    ASSERT_NE(effect, nullptr);
    EXPECT_STREQ(effect->GetName(), name);
    EXPECT_EQ(effect->GetId(), id);
    EXPECT_EQ(effect->GetKind(), kind);
    EXPECT_EQ(effect->GetCategory(), 3);
    EXPECT_EQ(ValueIdsOf(*effect), values);
}

inline bool IsFinite(const zowx::geom::C2DMatrix& m)
{
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            if (!std::isfinite(m.Get(r, c)))
                return false;
        }
    }
    return true;
}

} // namespace effect_test
