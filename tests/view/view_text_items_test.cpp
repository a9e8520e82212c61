// The view's text and variable-text items and the add-item command: each
// item from its (scripted) dialog is added to the current page with the
// command's id, undo gives the bytes before and redo the bytes after; a
// cancelled dialog or a missing page changes nothing.
#include "view_bench.h"

#include "foundation/base/CommandIds.h"
#include "foundation/base/UiStrings.h"
#include "model/items/ZoItemClasses.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace view_test;

namespace
{

std::shared_ptr<CZoTextItem> OneLetterText()
{
    auto text = CZoTextItem::Create();
    auto letter = CZoLetter::Create();
    letter->SetInt(NPropId::kLetterCode, 'Q');
    text->AppendLetter(letter);
    text->SetOriginalSize({20, 30});
    return text;
}

std::shared_ptr<CZoDynamicTextItem> VariableText(int kind)
{
    auto item = CZoDynamicTextItem::Create();
    item->SetInt(NPropId::kDynTextKind, kind);
    return item;
}

TEST(ViewTextItems, EachTextKindIsAddedWithItsCommandAndUndone)
{
    const struct
    {
        int command;
        const char* dialog;
        std::shared_ptr<CZoTextItem> text;
        std::shared_ptr<CZoDynamicTextItem> variable;
    } rows[] = {
        {ID_ADD_TEXT, "text dialog", OneLetterText(), nullptr},
        {ID_ADD_ADDRESSEE_ITEM, "variable text dialog 1", nullptr, VariableText(1)},
        {ID_ADD_MESSAGE_ITEM, "variable text dialog 2", nullptr, VariableText(2)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.dialog);
        SViewOnBench t;
        t.Select({{0}, {1}}, 1);
        t.dialogs->newText = row.text;
        t.dialogs->newVariableText = row.variable;
        int modeDuringDialog = 0;
        t.dialogs->duringTextDialog = [&] { modeDuringDialog = t.view.GetMouseMode(); };
        const int items = t.Root()->GetPage(1)->GetItemCount();
        t.ExpectRoundTrip([&] { t.Post(row.command); });
        ASSERT_FALSE(t.log.empty());
        EXPECT_EQ(t.log.front(), row.dialog);
        EXPECT_EQ(std::count(t.log.begin(), t.log.end(), row.dialog), 1);
        EXPECT_EQ(modeDuringDialog, 8349) << "the text tool shows while the dialog is open";
        EXPECT_EQ(t.view.GetMouseMode(), ID_TOOL_SELECT);
        ASSERT_EQ(t.Root()->GetPage(1)->GetItemCount(), items + 1);
        const std::shared_ptr<CZoItem> added =
            row.text ? std::shared_ptr<CZoItem>(row.text) : std::shared_ptr<CZoItem>(row.variable);
        const auto& onPage = *t.Root()->GetPage(1)->GetItems();
        EXPECT_NE(std::find(onPage.begin(), onPage.end(), added), onPage.end());
        // The new item lasts as the life time rules say: page 1 has items, so its length.
        EXPECT_EQ(added->GetStartFrame(), 0);
        EXPECT_EQ(added->GetFrameCount(), t.Root()->GetPage(1)->GetFrameCount());
        const wxString label = UiStrings::GetUndoLabel(row.command);
        if (!label.empty()) {
            EXPECT_EQ(t.document.GetCommandProcessor()->GetCurrentCommand()->GetName(), label);
        }
    }
}

TEST(ViewTextItems, TheTextToolStartsANewText)
{
    SViewOnBench t;
    t.Select({{0}, {1}}, 1);
    t.dialogs->newText = OneLetterText();
    const int items = t.Root()->GetPage(1)->GetItemCount();
    t.ExpectRoundTrip([&] { t.Post(8349); });
    ASSERT_FALSE(t.log.empty());
    EXPECT_EQ(t.log.front(), "text dialog");
    EXPECT_EQ(t.Root()->GetPage(1)->GetItemCount(), items + 1);
    EXPECT_EQ(t.view.GetMouseMode(), ID_TOOL_SELECT);
}

// The text tool pressed on the stage: the new item's top-left corner stands
// at the pressed point; without a point it is centred where the stage's
// view is centred (the bench's stage shows the page's origin there).
TEST(ViewTextItems, TheTextToolPlacesTheTextWhereItWasPressed)
{
    const struct
    {
        std::optional<wxRealPoint> pressed;
        double left, top;
    } rows[] = {{wxRealPoint(120, 80), 120, 80}, {wxRealPoint(-5.5, 300), -5.5, 300}, {std::nullopt, -20, -15}};
    for (const auto& row : rows) {
        SViewOnBench t;
        t.Select({{0}, {1}}, 1);
        auto text = OneLetterText();
        text->SetSize({40, 30});
        text->SetCenter({20, 15});
        t.dialogs->newText = text;
        t.ExpectRoundTrip([&] { t.view.AddTextItem(row.pressed); });
        EXPECT_EQ(text->GetCenter().x - 20, row.left);
        EXPECT_EQ(text->GetCenter().y - 15, row.top);
        EXPECT_EQ(text->GetSize().x, 40) << "only moved";
    }
}

TEST(ViewTextItems, CancelledDialogsAndMissingPagesChangeNothing)
{
    const struct
    {
        const char* name;
        bool withPage;
        int command;
        Log asked;
    } rows[] = {
        {"text cancelled", true, ID_ADD_TEXT, {"text dialog"}},
        {"addressee cancelled", true, ID_ADD_ADDRESSEE_ITEM, {"variable text dialog 1"}},
        {"message cancelled", true, ID_ADD_MESSAGE_ITEM, {"variable text dialog 2"}},
        {"text without a page", false, ID_ADD_TEXT, {}},
        {"message without a page", false, ID_ADD_MESSAGE_ITEM, {}},
        {"add item cancelled", true, ID_ADD_ITEM_FROM_FILE, {"add item dialog"}},
        {"add item without a page", false, ID_ADD_ITEM_FROM_FILE, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SViewOnBench t;
        t.Select({{0}, {1}}, 1);
        if (!row.withPage)
            t.view.GetSelectionModel().GetTree().clear();
        t.ExpectUnchanged([&] { t.Post(row.command); });
        EXPECT_EQ(t.log, row.asked);
        EXPECT_EQ(t.view.GetMouseMode(), ID_TOOL_SELECT);
        EXPECT_EQ(t.Enabled(row.command), row.withPage);
    }
}

// The add-item dialog's choice runs the picture, sound or video command.
TEST(ViewTextItems, AddItemRunsTheCommandOfTheChosenKind)
{
    const struct
    {
        int choice;
        wxString fileDialog;
    } rows[] = {
        {0, UiStrings::kTitleSelectImage},
        {1, UiStrings::kTitleSelectSound},
        {2, UiStrings::kTitleSelectVideo},
        {7, UiStrings::kTitleSelectImage},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.choice);
        SViewOnBench t;
        t.Select({{0}, {1}}, 1);
        t.dialogs->itemKind = row.choice;
        t.ExpectUnchanged([&] { t.Post(ID_ADD_ITEM_FROM_FILE); });
        EXPECT_EQ(t.log, (Log{"add item dialog", "choose " + row.fileDialog.ToStdString()}));
    }
    // A sound chosen this way is added, and undone by the bytes.
    SViewOnBench t;
    t.Select({{0}, {1}}, 1);
    t.dialogs->itemKind = 1;
    t.dialogs->chosenFiles = wxArrayString(1, t.WriteFile("chime.mp3", 8));
    t.ExpectRoundTrip([&] { t.Post(ID_ADD_ITEM_FROM_FILE); });
    EXPECT_NE(t.FindOnPage<CZoSoundItem>(1), nullptr);
}

}  // namespace
