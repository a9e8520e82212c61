// The remembered casts of the frame walk answer what dynamic_cast answers,
// for every kind of object, on the first and on later calls, on any thread.
#include "EngineTestSupport.h"

#include "engine/ObjectCast.h"
#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/document/ZoScriptObjects.h"
#include "model/items/ZoColor.h"
#include "model/items/ZoItemClasses.h"
#include "model/units/ZoUnits.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace NImageBuilder {
namespace {

using TObjects = std::vector<CZoObjTypes::CZoObjPtr>;

TObjects EveryKind()
{
    return {CZoRectItem::Create(),  CZoOvalItem::Create(),   CZoLetter::Create(),      CZoImageItem::Create(),
            CZoSoundItem::Create(), CZoFolderItem::Create(), CZoMovieClipItem::Create(), CZoTiedItem::Create(),
            CZoMoveUnit::Create(),  CZoAlphaUnit::Create(),  CZoSfxUnit::Create(),     CZoScriptUnit::Create(),
            CZoPage::Create(),      CZoMovieClip::Create(),  CZoDocRoot::Create(),     CZoColorSolid::Create()};
}

// Each way of asking, twice (the second answer comes from the memo), against
// dynamic_cast; returns how many objects have the part.
template <class T>
int ExpectLikeDynamicCast(const TObjects& objects)
{
    int found = 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& object : objects) {
            const auto& held = *object;
            const std::string what = std::string(typeid(held).name()) + " as " + typeid(T).name();
            T* expected = dynamic_cast<T*>(object.get());
            EXPECT_EQ(ObjectCast<T>(object.get()), expected) << what;
            EXPECT_EQ(ObjectCast<T>(static_cast<const CZoObj*>(object.get())), expected) << what;
            EXPECT_EQ(ObjectCast<T>(object), expected) << what;
            const std::shared_ptr<T> shared = ObjectPointerCast<T>(object);
            EXPECT_EQ(shared.get(), expected) << what;
            if (shared) {
                EXPECT_FALSE(shared.owner_before(object) || object.owner_before(shared)) << what;
            }
            found += pass == 0 && expected ? 1 : 0;
        }
    }
    return found;
}

void ExpectEveryCastOfTheWalk(const TObjects& objects)
{
    // Each target is held by some objects and not by others, so both answers
    // are checked.
    EXPECT_GT(ExpectLikeDynamicCast<IZoLifeTimeKeeper>(objects), 0);
    EXPECT_GT(ExpectLikeDynamicCast<IZoMoveUnitOwner>(objects), 0);
    EXPECT_GT(ExpectLikeDynamicCast<IZoAlphaUnitOwner>(objects), 0);
    EXPECT_GT(ExpectLikeDynamicCast<IZoSfxUnitOwner>(objects), 0);
    EXPECT_GT(ExpectLikeDynamicCast<IZoGeometry>(objects), 0);
    EXPECT_GT(ExpectLikeDynamicCast<CZoItem>(objects), 0);
    EXPECT_GT(ExpectLikeDynamicCast<CZoGeometryItem>(objects), 0);
    EXPECT_EQ(ExpectLikeDynamicCast<CZoImageItem>(objects), 1);
    EXPECT_EQ(ExpectLikeDynamicCast<CZoMoveUnit>(objects), 1);
    EXPECT_EQ(ExpectLikeDynamicCast<CZoAlphaUnit>(objects), 1);
    EXPECT_GT(ExpectLikeDynamicCast<CZoColorOwner>(objects), 0);
    EXPECT_LT(ExpectLikeDynamicCast<CZoColorOwner>(objects), int(objects.size()));
}

TEST(ObjectCast, AnswersAsDynamicCastForEveryKind)
{
    const TObjects objects = EveryKind();
    ExpectEveryCastOfTheWalk(objects);
    // Objects made later, of the kinds already remembered, get their own parts.
    ExpectEveryCastOfTheWalk(EveryKind());
    EXPECT_EQ(ObjectCast<CZoItem>(static_cast<CZoObj*>(nullptr)), nullptr);
    EXPECT_EQ(ObjectPointerCast<CZoItem>(CZoObjTypes::CZoObjPtr()), nullptr);
}

TEST(ObjectCast, AnotherThreadKeepsItsOwnMemo)
{
    const TObjects objects = EveryKind();
    ExpectEveryCastOfTheWalk(objects);
    std::thread other([&] { ExpectEveryCastOfTheWalk(objects); });
    other.join();
}

} // namespace
} // namespace NImageBuilder
