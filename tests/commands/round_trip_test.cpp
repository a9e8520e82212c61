// The round-trip bench, one row per command. The rows here are commands of
// the test's own that follow the rules every command of the program follows
// (objects entering the document attach their resources, leaving ones detach);
// the commands of the library add their rows beside them.
#include "round_trip_bench.h"

#include "foundation/base/CommandIds.h"

#include <gtest/gtest-spi.h>

using namespace command_test;

namespace {

std::shared_ptr<CZoImageItem> FirstImageItem(const CZoPage& page)
{
    for (const auto& item : *page.GetItems())
        if (auto image = std::dynamic_pointer_cast<CZoImageItem>(item))
            return image;
    return nullptr;
}

// Inserts an item into a page, or takes it out, on do; the reverse on undo.
class CMoveItemInOrOut : public NZoCommand::CCommandBase
{
public:
    CMoveItemInOrOut(CZoFlashDocument& document, std::shared_ptr<CZoPage> page, std::shared_ptr<CZoItem> item,
                     bool insert, bool followResources = true)
        : CCommandBase(ID_ADD_RECTANGLE, &document), m_page(std::move(page)), m_item(std::move(item)),
          m_insert(insert), m_followResources(followResources)
    {
        m_index = insert ? 0 : m_page->IndexOfItem(m_item);
    }
    bool DoIt() override { return m_insert ? Insert() : Remove(); }
    bool UndoIt() override { return m_insert ? Remove() : Insert(); }
    bool ChangesItems(bool) override { return true; }
    bool GetSelectFlag(bool done) override { return done; }

private:
    bool Insert()
    {
        m_page->InsertItem(m_index, m_item);
        if (m_followResources)
            m_item->AttachResources();
        return true;
    }
    bool Remove()
    {
        if (m_followResources)
            m_item->DetachResources();
        return m_page->RemoveItemObject(m_item);
    }

    std::shared_ptr<CZoPage> m_page;
    std::shared_ptr<CZoItem> m_item;
    bool m_insert;
    bool m_followResources;
    int m_index = 0;
};

// Appends a new page, numbered when the command is built.
class CAppendPage : public NZoCommand::CCommandBase
{
public:
    explicit CAppendPage(CZoFlashDocument& document)
        : CCommandBase(ID_NEW_PAGE, &document), m_root(document.GetDocRoot()), m_page(CZoPage::Create())
    {
        m_root->NewPageId(m_page);
    }
    bool DoIt() override
    {
        m_root->AppendPage(m_page);
        return true;
    }
    bool UndoIt() override
    {
        m_root->RemovePage(m_root->GetPageCount() - 1);
        return true;
    }
    bool ChangesPages(bool) override { return true; }

private:
    std::shared_ptr<CZoDocRoot> m_root;
    std::shared_ptr<CZoPage> m_page;
};

NZoCommand::CCommandBase* RemoveImage(CZoFlashDocument& document, bool followResources)
{
    auto page = document.GetDocRoot()->GetPage(0);
    return new CMoveItemInOrOut(document, page, FirstImageItem(*page), false, followResources);
}

const SRoundTripRow kRemoveWithoutDetaching = {
    "remove an image item, leaving it attached",
    [](CZoFlashDocument& d) { return RemoveImage(d, false); }, kItems | kSelectFlag, kItems};

} // namespace

TEST(RoundTrip, TestCommands)
{
    const SRoundTripRow rows[] = {
        {"remove an image item", [](CZoFlashDocument& d) { return RemoveImage(d, true); }, kItems | kSelectFlag, kItems},
        {"insert a copy of an image item, sharing its picture",
         [](CZoFlashDocument& d) {
             auto page = d.GetDocRoot()->GetPage(1);
             auto copy = std::dynamic_pointer_cast<CZoItem>(FirstImageItem(*d.GetDocRoot()->GetPage(0))->CreateCopy());
             copy->DetachResources(); // a copy made for a command is not in the document yet
             return new CMoveItemInOrOut(d, page, copy, true);
         },
         kItems | kSelectFlag, kItems},
        {"append a page numbered at construction", [](CZoFlashDocument& d) { return new CAppendPage(d); }, kPages,
         kPages, true},
    };
    for (const SRoundTripRow& row : rows)
        RunRoundTrip(row);
}

TEST(RoundTrip, BenchCatchesARemovedItemThatKeepsItsPicture)
{
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        RunRoundTrip(kRemoveWithoutDetaching);
    }
    ASSERT_GT(results.size(), 0);
    for (int i = 0; i < results.size(); ++i)
        EXPECT_NE(std::string(results.GetTestPartResult(i).message()).find("held by the command only"),
                  std::string::npos)
            << results.GetTestPartResult(i).message();
}
