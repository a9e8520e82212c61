// The fuzz target's seed corpus is made here: each seed is a stream that these
// tests build and load, or one of the crafted hostile streams. The committed files must match what the tests make;
// run with QZ_WRITE_ARCHIVE_SEEDS=1 to write them again after a format change.
#include "archive_fakes.h"
#include "archive_hostile_cases.h"
#include "archive_hostile_values.h"
#include "archive_support.h"

#include "model/core/ZoObj.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

using namespace archive_test;
using namespace archive_fakes;

namespace {

// tests/model/fuzz/corpus, found from the test data folder tests/data.
std::string CorpusDir()
{
    const std::string data = QZ_TEST_DATA_DIR;
    return data.substr(0, data.rfind('/')) + "/model/fuzz/corpus/";
}

Bytes StoreTop(const std::shared_ptr<CFakeGroup>& top)
{
    return Store([&](CZoArchive& ar) { top->Serialize(ar); });
}

std::shared_ptr<CFakeLeaf> LeafWithContents()
{
    auto leaf = CFakeLeaf::Create();
    leaf->GetStringMap()[0x1001] = zolib::CByteBuffer("title\0\0\0\0", 9);
    leaf->GetNumberMap()[0x2110] = 100 << 16;
    leaf->GetListPoints().push_back(ListPoint(1250, -300, true));
    BezierPoint bezier;
    bezier.kind = 1;
    leaf->GetBezierPoints().push_back(bezier);
    return leaf;
}

std::map<std::string, Bytes> MakeSeeds()
{
    std::map<std::string, Bytes> seeds;

    auto tree = CFakeGroup::Create();
    auto leaf = LeafWithContents();
    auto inner = CFakeGroup::Create();
    inner->children = {CFakeLeaf::Create(), leaf};
    tree->children = {leaf, inner, leaf};
    seeds["tree"] = StoreTop(tree);

    auto boxes = CFakeGroup::Create();
    auto box = CFakeBox::Create();
    box->leaves = {CFakeLeaf::Create(), LeafWithContents()};
    box->single = box->leaves[0];
    boxes->children = {box, CFakeBox::Create()};
    seeds["boxes"] = StoreTop(boxes);

    auto pictures = CFakeGroup::Create();
    auto a = CFakePicture::Create(), b = CFakePicture::Create();
    a->image = wxImage(3, 2);
    a->image.SetRGB(1, 1, 10, 20, 30);
    b->image = a->image;
    pictures->children = {a, b};
    seeds["pictures"] = StoreTop(pictures);

    // One object of every class that the model's factory makes.
    auto model = CFakeGroup::Create();
    for (int id = 0; id <= 0xFFFF; ++id)
        if (auto obj = CreateObjectByClassId(id))
            model->children.push_back(obj);
    seeds["model-classes"] = StoreTop(model);

    // Numbers at and beyond every limit, in a whole document.
    auto hostileValues = CFakeGroup::Create();
    hostileValues->children = {hostile_values::MakeDocument()};
    seeds["document-limits"] = StoreTop(hostileValues);

    // An older file: int32 points and no Bezier list in every base record.
    seeds["points_606592"] = Stream(kVersionPointLists)
                                 .I32(0).I32(0).I32(1).I32(5).I32(6)
                                 .I32(1)
                                 .I32(4096).I32(kLeafId).I32(0).I32(1).I32(7).I32(8).I32(2).I32(1).I32(2).I32(3).I32(4)
                                 .bytes;
    for (const HostileCase& c : HostileStreams())
        seeds["hostile-" + c.name] = c.bytes;
    return seeds;
}

Bytes ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

TEST(ArchiveSeeds, SeedsLoadAndMatchTheCommittedCorpus)
{
    const bool write = std::getenv("QZ_WRITE_ARCHIVE_SEEDS") != nullptr;
    for (const auto& [name, bytes] : MakeSeeds()) {
        if (name.rfind("hostile-", 0) != 0) {
            std::shared_ptr<CFakeGroup> top = CFakeGroup::Create();
            std::size_t consumed = 0;
            EXPECT_EQ(Load(bytes, [&](CZoArchive& ar) { top->Serialize(ar); }, &consumed,
                           FakeFactory(&CreateObjectByClassId)), -1)
                << name;
            EXPECT_EQ(consumed, bytes.size()) << name;
            EXPECT_FALSE(top->children.empty()) << name;
        }
        const std::string path = CorpusDir() + name + ".bin";
        if (write) {
            std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                        static_cast<std::streamsize>(bytes.size()));
        }
        EXPECT_TRUE(ReadFile(path) == bytes) << path << " differs from what the tests make";
    }
}
