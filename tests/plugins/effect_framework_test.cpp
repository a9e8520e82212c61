// What both plug-ins share: exports, value accessors, easing, random draws,
// the guard around plug-in calls.
#include "EffectContexts.h"
#include "plugins/effectcommon/EffectKit.h"
#include "plugins/textfx/LetterEffects.h"
#include "tests/support/require_tool.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <climits>
#include <cstdio>
#include <memory>
#include <set>
#include <string>

namespace {

// Checks the ground shared by the two effect libraries. The export tests look at the built
// libraries from outside, listing their symbols with nm and walking their tables after dlopen. The
// other tests call the common kit directly and compare rounding, easing, random draws and letter
// order with fixed results. Last, an effect that throws on purpose shows that the guarded base
// class turns exceptions into a false result.
const double kPi = 3.14159265358979323846;

// Entry counts of the two shipped libraries.
const unsigned kTextEffectCount = 28;
const unsigned kMotionEffectCount = 32;

std::string ProgramFile(const char* name)
{
    return std::string(QZ_PROGRAM_DIR) + "/" + name;
}

std::string RunCommand(const std::string& command)
{
    std::string output;
    // pclose is the deleter, so the pipe is closed on each way out. If popen fails, the output is
    // empty.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe)
        return output;
    char buffer[256];
    // A line longer than the buffer comes in pieces, which are joined again here.
    while (fgets(buffer, sizeof buffer, pipe.get()))
        output += buffer;
    return output;
}

TEST(EffectExports, OnlyTheTwoVersionedFunctionsAreExported)
{
    QZ_REQUIRE_TOOL("nm");
    for (const char* name : {"Velquad.zoefc", "Drimsel.zoefc"}) {
        SCOPED_TRACE(name);
        std::set<std::string> symbols;
        const std::string output = RunCommand("nm -D --defined-only " + ProgramFile(name));
        size_t start = 0;
        while (start < output.size()) {
            const size_t end = output.find('\n', start);
            const std::string line = output.substr(start, end - start);
            // The symbol is the last word of an nm line, after the address and type.
            const size_t space = line.rfind(' ');
            if (space != std::string::npos)
                symbols.insert(line.substr(space + 1));
            // A last line without a newline ends the loop; otherwise the search goes on after the
            // newline.
            start = end == std::string::npos ? output.size() : end + 1;
        }
        const std::string node = NEffectInterface::kVersionNode;
        // nm marks a default version with "@@" and lists the version node as a symbol of its own,
        // hence three names for two functions. The sets must be equal, so one stray export fails
        // the test.
        EXPECT_EQ(symbols, (std::set<std::string>{"GetEffect@@" + node, "GetEffectInterface@@" + node, node}));
    }
}

// Counts the entries of a library through its versioned exports.
unsigned CountEntries(void* handle, std::set<int>& ids)
{
    // dlvsym finds the function only under this version node, so a library built with another node
    // gives null.
    const auto getEffect = reinterpret_cast<TGetEffectFunc>(dlvsym(handle, "GetEffect", NEffectInterface::kVersionNode));
    const auto getInterface = reinterpret_cast<TGetEffectInterfaceFunc>(
        dlvsym(handle, "GetEffectInterface", NEffectInterface::kVersionNode));
    EXPECT_TRUE(getEffect && getInterface);
    if (!getEffect || !getInterface)
        return 0;
    const SZoEffectInterface* table = getInterface();
    EXPECT_EQ(table->EffectIdThunk(nullptr), 0);
    EXPECT_EQ(table->EffectNameThunk(nullptr), nullptr);
    unsigned count = 0;
    // The count serves as the next index too. The walk ends at the first null, so the entries must
    // have no gaps.
    while (wxZOEffect* effect = getEffect(count)) {
        ids.insert(table->EffectIdThunk(effect));
        // Compares pointers, not text: the thunk must hand out the very string that the effect
        // returns.
        EXPECT_EQ(table->EffectNameThunk(effect), effect->GetName());
        ++count;
    }
    return count;
}

TEST(EffectExports, BothLibrariesLoadInOneProcess)
{
    // RTLD_LOCAL keeps the equally named exports of the two libraries apart, and RTLD_NOW makes an
    // unresolved function fail here and not at a later call.
    void* text = dlopen(ProgramFile("Velquad.zoefc").c_str(), RTLD_NOW | RTLD_LOCAL);
    void* motion = dlopen(ProgramFile("Drimsel.zoefc").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_TRUE(text && motion) << dlerror();
    std::set<int> ids;
    EXPECT_EQ(CountEntries(text, ids), kTextEffectCount);
    EXPECT_EQ(CountEntries(motion, ids), kMotionEffectCount);
    // The set drops duplicates, so 28 + 32 entries give 60 ids only if none is shared.
    EXPECT_EQ(ids.size(), kTextEffectCount + kMotionEffectCount) << "ids are distinct across both libraries";
}

TEST(EffectValues, IntValuesRoundHalfUpAndSaturate)
{
    const wxZOEffectTypes::ValueMap values = {{1, 2.5}, {2, -2.5}, {3, 1e12}, {4, -1e12}, {5, 0.49}};
    // Halves go up, towards positive infinity: 2.5 gives 3, but -2.5 gives -2.
    EXPECT_EQ(NEffectKit::GetIntValue(values, 1, 0), 3);
    EXPECT_EQ(NEffectKit::GetIntValue(values, 2, 0), -2);
    EXPECT_EQ(NEffectKit::GetIntValue(values, 3, 0), INT_MAX);
    EXPECT_EQ(NEffectKit::GetIntValue(values, 4, 0), INT_MIN);
    EXPECT_EQ(NEffectKit::GetIntValue(values, 5, 7), 0);
    EXPECT_EQ(NEffectKit::GetIntValue(values, 9, 7), 7);
    // The same 0.49 is 0 as an int but true as a bool, so the bool must not be taken from the
    // rounded value.
    EXPECT_TRUE(NEffectKit::GetBoolValue(values, 5, false));
    EXPECT_FALSE(NEffectKit::GetBoolValue(values, 9, false));
    EXPECT_EQ(NEffectKit::GetDoubleValue(values, 2, 0), -2.5);
    EXPECT_EQ(NEffectKit::GetDoubleValue(values, 9, 4.25), 4.25);
}

struct SEaseCase
{
    std::int64_t code;
    double p;
    double checked;
    double byCode;
};

TEST(EffectEasing, BothCopiesFollowTheCurveTable)
{
    const double k = 0.7071067811865476;
    // A code is 16 times one easing value plus the other, each 0 to 2 for the nine curves. Codes
    // such as 3, 35 or -1 fall outside and give p back. In the last two rows the unchecked copy
    // runs on along its curve: code 1 squares 1.5 to 2.25, and code 16 gives 1 - 1.5 * 1.5 = -1.25
    // for -0.5.
    const SEaseCase cases[] = {
        {0, 0.25, (1 - std::cos(kPi / 4)) / 2, (1 - std::cos(kPi / 4)) / 2},
        {1, 0.5, 0.25, 0.25},
        {2, 0.5, 1 - std::pow(0.75, k), 1 - std::pow(0.75, k)},
        {16, 0.5, 0.75, 0.75},
        {17, 0.3, 0.3, 0.3},
        {18, 0.5, 1 - std::pow(0.5, k), 1 - std::pow(0.5, k)},
        {32, 0.5, std::pow(0.75, k), std::pow(0.75, k)},
        {33, 0.5, std::pow(0.5, k), std::pow(0.5, k)},
        {34, 0.5, 0.5, 0.5},
        {3, 0.4, 0.4, 0.4},
        {35, 0.4, 0.4, 0.4},
        {-1, 0.4, 0.4, 0.4},
        {-16, 0.4, 0.4, 0.4},
        // Outside [0, 1] only the checked copy passes p through.
        {1, 1.5, 1.5, 2.25},
        {16, -0.5, -0.5, -1.25},
    };
    for (const SEaseCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " p " << c.p);
        EXPECT_NEAR(NEffectKit::EaseChecked(c.code, c.p), c.checked, 1e-12);
        EXPECT_NEAR(NEffectKit::EaseByCode(c.code, c.p), c.byCode, 1e-12);
    }
}

TEST(EffectEasing, SaturatedEasingValuesDoNotOverflowTheCode)
{
    // 16 * INT_MAX + INT_MAX needs more than 32 bits, so the sum has to be made in 64.
    EXPECT_EQ(NEffectKit::EasingCode(INT_MAX, INT_MAX), static_cast<std::int64_t>(INT_MAX) * 17);
    EXPECT_EQ(NEffectKit::EasingCode(INT_MIN, 0), static_cast<std::int64_t>(INT_MIN) * 16);
    EXPECT_EQ(NEffectKit::EaseChecked(NEffectKit::EasingCode(INT_MAX, INT_MAX), 0.3), 0.3);
}

TEST(EffectRandom, DrawsStartFromTheSeededEngine)
{
    // 5489 is the default seed of mt19937, and its well-known first output is the base for the
    // DrawUnit check below.
    boost::random::mt19937 standard(5489u);
    EXPECT_EQ(standard(), 3499211612u);
    const boost::random::mt19937 seeded(77u);
    const int first = NEffectKit::DrawIndex(seeded, 1000);
    // The engine is const, so drawing an index doesn't advance it and the same draw comes again.
    EXPECT_EQ(NEffectKit::DrawIndex(seeded, 1000), first);
    boost::random::mt19937 engine(5489u);
    // Dividing by 4294967295, the largest output, puts 1.0 itself within the range. Unlike
    // DrawIndex, this draw advances the engine, so the next one differs.
    EXPECT_DOUBLE_EQ(NEffectKit::DrawUnit(engine), 3499211612.0 / 4294967295.0);
    EXPECT_NE(NEffectKit::DrawUnit(engine), 3499211612.0 / 4294967295.0);
}

TEST(EffectRandom, SeedsTruncateInSixtyFourBitsAndKeepTheLowWord)
{
    EXPECT_EQ(NEffectKit::SeedFromSum(558811.9), 558811u);
    // -1.5 is cut to -1, whose low 32 bits are all ones. Likewise 2^32 + 5 below keeps only the 5.
    EXPECT_EQ(NEffectKit::SeedFromSum(-1.5), 0xFFFFFFFFu);
    EXPECT_EQ(NEffectKit::SeedFromSum(3e9), 3000000000u);
    EXPECT_EQ(NEffectKit::SeedFromSum(4294967296.0 + 5.0), 5u);
    EXPECT_EQ(NEffectKit::SeedFromSum(std::nan("")), 0u);
}

TEST(EffectRandom, LetterOrderShufflesWithFreshDraws)
{
    std::vector<int> order;
    for (int i = 0; i < 5; ++i)
        order.push_back(NTextEffects::RandomLetterOrder(5, i, 0));
    EXPECT_EQ(order, (std::vector<int>{0, 2, 4, 1, 3}));
    order.clear();
    for (int i = 0; i < 5; ++i)
        order.push_back(NTextEffects::RandomLetterOrder(5, i, 12345));
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    // Index -1 means the whole item and not a letter, and gets place 0.
    EXPECT_EQ(NTextEffects::RandomLetterOrder(5, -1, 0), 0);
}

// An effect whose build throws after appending a record.
class CThrowingEffect : public NEffectKit::CGuardedEffect
{
public:
    const wchar_t* GetName() const override { return L"Throws"; }
    int GetId() const override { return 1; }
    const int* GetValueIds() const override { return nullptr; }
    int GetKind() const override { return kEffectKindLasting; }
    int GetCategory() const override { return kEffectCategory; }

protected:
    bool BuildRecipes(const Context_t&, RecipeList& recipes) const override
    {
        // The record is added before the throw so that the guard has something to take back.
        NEffectKit::AppendRecipe(recipes, kRecipeDraw);
        throw std::runtime_error("failed");
    }
    bool FillValuesFromChoices(const std::vector<int>&, const wxSize&, ValueMap&) const override
    {
        throw std::bad_alloc();
    }
};

TEST(EffectGuard, NoExceptionLeavesAPluginCall)
{
    CThrowingEffect effect;
    // Starts with two records: after the failed build there must be two again, not three and not
    // none.
    effect_test::RecipeList recipes(2);
    EXPECT_FALSE(effect.Build(effect_test::MakeContext(0, 10), recipes));
    EXPECT_EQ(recipes.size(), 2u);
    wxZOEffectTypes::ValueMap values;
    EXPECT_FALSE(effect.ValuesFromChoices({}, wxSize(640, 480), values));
}

} // namespace
