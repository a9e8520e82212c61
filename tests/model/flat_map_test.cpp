// The flat map that holds numeric properties behaves as the ordered map it
// replaced: the same entries in the same order after any mix of changes.
#include "model/archive/FlatMap.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

namespace
{

using Flat = zolib::CFlatMap<int, int>;
using Ordered = std::map<int, int>;

// Copies the entries in iteration order, so that comparing two results checks order as well as
// contents. The overload for std::map returns the same type, which makes the two containers
// directly comparable.
std::vector<std::pair<int, int>> Entries(const Flat& flat)
{
    return {flat.begin(), flat.end()};
}

std::vector<std::pair<int, int>> Entries(const Ordered& ordered)
{
    return {ordered.begin(), ordered.end()};
}

}  // namespace

TEST(FlatMap, FollowsTheOrderedMapThroughRandomChanges)
{
    // The fixed seed gives the same sequence in each run, so a failing step can be reproduced.
    std::mt19937 random(11);
    Flat flat;
    Ordered ordered;
    for (int step = 0; step < 20000; ++step) {
        // Keys from a small range, so that changes meet existing entries.
        const int key = static_cast<int>(random() % 64) - 16;
        const int value = static_cast<int>(random() % 1000);
        // One draw picks the operation for both containers, which therefore receive the same
        // change in the same step.
        switch (random() % 5) {
        case 0:
            flat[key] = value;
            ordered[key] = value;
            break;
        case 1: {
            // Inserting a key that is present must change nothing: the flag is false and the
            // iterator points at the old value.
            const auto added = flat.insert({key, value});
            const auto expected = ordered.insert({key, value});
            ASSERT_EQ(added.second, expected.second);
            ASSERT_EQ(added.first->second, expected.first->second);
            break;
        }
        case 2:
            // Compares the number of entries removed, 0 or 1.
            ASSERT_EQ(flat.erase(key), ordered.erase(key));
            break;
        case 3: {
            const auto found = flat.find(key);
            const auto expected = ordered.find(key);
            // Iterators of different containers cannot be compared, so each is checked against its
            // own end.
            ASSERT_EQ(found == flat.end(), expected == ordered.end());
            if (found != flat.end()) {
                ASSERT_EQ(found->second, expected->second);
            }
            ASSERT_EQ(flat.count(key), ordered.count(key));
            break;
        }
        default:
            // Ascending keys are appended without a search.
            flat[1000 + step] = value;
            // Step 5 gives key 1005. The random keys stop at 47 and the step grows, so such a key
            // is above those already held.
            ordered[1000 + step] = value;
            break;
        }
        // Checked after each change to catch a divergence early; the full comparison waits for the
        // end of the run.
        ASSERT_EQ(flat.size(), ordered.size());
    }
    EXPECT_EQ(Entries(flat), Entries(ordered));
}

TEST(FlatMap, CopiesCompareAndAtRefusesMissingKeys)
{
    // Unsorted, with key 1 given twice. The later value, 11, wins here, whereas insert keeps the
    // value already present.
    const Flat flat{{5, 50}, {1, 10}, {3, 30}, {1, 11}};
    EXPECT_EQ(Entries(flat), (std::vector<std::pair<int, int>>{{1, 11}, {3, 30}, {5, 50}}));
    Flat copy = flat;
    EXPECT_EQ(copy, flat);
    // Changing the copy must leave the source alone, so the two differ from here on.
    copy[3] = 31;
    EXPECT_NE(copy, flat);
    EXPECT_EQ(flat.at(5), 50);
    EXPECT_THROW(flat.at(4), std::out_of_range);
    // Erases through an iterator, where the random test erases by key.
    copy.erase(copy.find(1));
    EXPECT_EQ(Entries(copy), (std::vector<std::pair<int, int>>{{3, 31}, {5, 50}}));
    copy.clear();
    EXPECT_TRUE(copy.empty());
}
