// The view's arranging, animation, page order, action, background and text
// commands on the document that holds every item kind: each runs through the
// view's handler or operation, undo gives back the bytes before it and redo
// the bytes after it; the enabling rules, the questions and the refusals.
#include "view_bench.h"

#include "view/ArrangeRules.h"
#include "view/NewItemRules.h"
#include "commands/AnimationCommands.h"
#include "commands/ReplaceCommands.h"
#include "foundation/base/CommandIds.h"
#include "foundation/base/UiStrings.h"
#include "model/archive/Archive.h"
#include "model/document/ZoDataObjects.h"
#include "model/document/ZoPageOwner.h"
#include "model/document/ZoScriptObjects.h"
#include "model/units/ZoUnits.h"
#include "tests/support/fake_effects.h"

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <functional>

using namespace view_test;

namespace
{

// Adds one script unit to what it is given.
class CAddScriptUnit : public NZoCommand::IItemModifier, public NZoCommand::IPageModifier
{
public:
    // An object that owns no script units makes the cast give null, and AddTo then reports that
    // nothing was changed.
    bool Modify(CZoObj* object) override { return AddTo(dynamic_cast<IZoScriptUnitOwner*>(object)); }
    bool Modify(CZoPage* page) override { return AddTo(page); }

private:
    static bool AddTo(IZoScriptUnitOwner* owner)
    {
        if (!owner)
            return false;
        // Inserting at the current count appends, so units the owner already has keep their
        // places.
        owner->InsertAt(owner->GetCount(), CZoScriptUnit::Create());
        return true;
    }
};

// The scripted dialogs with the editing dialogs of these commands.
class CArrangeDialogs : public CScriptedDialogs
{
public:
    // The base class gets the same log as this class keeps, so its messages and the entries
    // written here stand in one list in the order they happened.
    explicit CArrangeDialogs(Log& log) : CScriptedDialogs(log), m_log(log) {}

    // Stands in for the modal wizard: the test's callback applies an animation to the view while
    // the command is still running. Without a callback the wizard is logged and closes with
    // nothing applied.
    void RunAnimationWizard(wxWindow*, CMainView& view) override
    {
        m_log.push_back("wizard");
        if (wizard)
            wizard(view);
    }
    // A null modifier is how the dialog reports Cancel; acceptActions chooses between the two
    // outcomes.
    std::unique_ptr<NZoCommand::IPageModifier> EditPageActions(wxWindow*, const std::shared_ptr<CZoPageOwner>&,
                                                                       const std::shared_ptr<CZoPage>&) override
    {
        m_log.push_back("page actions");
        return acceptActions ? std::make_unique<CAddScriptUnit>() : nullptr;
    }
    std::unique_ptr<NZoCommand::IItemModifier>
    EditItemActions(wxWindow*, const std::shared_ptr<CZoPageOwner>&,
                    const std::vector<std::shared_ptr<CZoObj>>& items) override
    {
        // The count shows how many items the command handed to the dialog.
        m_log.push_back("item actions " + std::to_string(items.size()));
        return acceptActions ? std::make_unique<CAddScriptUnit>() : nullptr;
    }
    std::shared_ptr<CZoTextItem> EditTextItem(wxWindow*, const std::shared_ptr<CZoTextItem>& item) override
    {
        m_log.push_back("edit text");
        return Edited(item);
    }
    std::shared_ptr<CZoDynamicTextItem> EditDynamicTextItem(wxWindow*,
                                                            const std::shared_ptr<CZoDynamicTextItem>& item) override
    {
        m_log.push_back("edit variable");
        return Edited(item);
    }
    void RunUpload(const wxString& fileName, wxWindow*) override
    {
        m_log.push_back("upload [" + fileName.ToStdString() + "]");
    }

    bool acceptActions = true;
    bool acceptText = true;
    // The natural width the edited text has (its new letters).
    double editedNaturalWidth = 150;
    std::function<void(CMainView&)> wizard;

private:
    // Works on a copy, so the item in the document stays as it was for undo and for Cancel. Only
    // the natural width is changed here; fitting the displayed size to it is left to the command
    // under test. Null means cancelled.
    template <class T> std::shared_ptr<T> Edited(const std::shared_ptr<T>& item)
    {
        if (!acceptText)
            return nullptr;
        auto copy = std::dynamic_pointer_cast<T>(item->CreateCopy());
        copy->SetDouble(NPropId::kOriginalWidth, editedNaturalWidth);
        return copy;
    }
    Log& m_log;
};

// The bench view with these dialogs and the fake effects.
struct SArrangeBench : SViewOnBench
{
    SArrangeBench()
    {
        auto mine = std::make_unique<CArrangeDialogs>(log);
        // The raw pointers are taken before the ownership moves to the view's dialogs. One has the
        // derived type, for the fields above, and the other is the bench's own pointer, through
        // which tests set the answer to questions.
        arrange = mine.get();
        dialogs = mine.get();
        SetViewDialogs(std::move(mine));
    }
    // Finds the first item of type T, or of a type derived from it, on the page. With none it
    // fails the test and gives -1, so a changed bench document shows up here and not as a strange
    // result later.
    template <class T> int IndexOf(int page = 0)
    {
        const auto owner = Root()->GetPage(page);
        for (int i = 0; i < owner->GetItemCount(); ++i)
            if (std::dynamic_pointer_cast<T>(owner->GetItem(i)))
                return i;
        ADD_FAILURE() << "no such item";
        return -1;
    }
    std::shared_ptr<CZoItem> Item(int index, int page = 0) { return Root()->GetPage(page)->GetItem(index); }
    // Page 0's rows at the timeline level.
    void SelectRows(const std::vector<SelectionPath>& rows, int page = 0)
    {
        Select({{0}, {page}}, NSelectionLevel::kRows);
        for (const auto& row : rows)
            view.GetSelectedItemPaths()->insert(row);
    }
    void SelectNothing()
    {
        // Clearing the tree also drops the page owner, which is what the tests of missing targets
        // need.
        view.GetSelectionModel().GetTree().clear();
        view.GetSelectionModel().SetLevel(NSelectionLevel::kLibrary);
    }
    // The rectangle of page 0 without its animation units.
    int PlainRectangle()
    {
        const int index = IndexOf<CZoRectItem>();
        auto rect = std::dynamic_pointer_cast<CZoGeometryItemWithAlpha>(Item(index));
        // The move, effect and alpha units each come from a base class with its own RemoveAll, so
        // the calls have to name the base. With all three lists empty, a command has no animation
        // to lose and nothing to ask about.
        rect->IZoMoveUnitOwner::RemoveAll();
        rect->IZoSfxUnitOwner::RemoveAll();
        rect->IZoAlphaUnitOwner::RemoveAll();
        return index;
    }
    int ItemCount(int page = 0) { return Root()->GetPage(page)->GetItemCount(); }
    // Writes the objects as a component file and gives back its path. The archive and the stream
    // are locals, closed when the function returns, so the file is complete before a caller opens
    // it.
    wxString WriteComponent(const wxString& name, const CZoPartOfDoc::ObjectList& objects)
    {
        const wxString path = temp.Path() + "/" + name;
        wxFileOutputStream out(path);
        auto container = CZoPartOfDoc::Create();
        container->AddObjects(objects);
        CZoArchive archive(out);
        container->Serialize(archive);
        return path;
    }

    fake_effects::CFakeEffects effects;
    CArrangeDialogs* arrange = nullptr;
};

TEST(ViewArrange, EveryCommandUndoesAndRedoesByTheBytes)
{
    // Each row selects its targets and runs one command. The optional third member prepares the
    // document beforehand and is run outside the comparison, so its own change is not part of what
    // undo has to take back.
    const struct
    {
        const char* name;
        std::function<void(SArrangeBench&)> action;
        std::function<void(SArrangeBench&)> prepare = nullptr;
    } rows[] = {
        {"group two items",
         [](SArrangeBench& t) {
             t.SelectRows({{t.IndexOf<CZoRectItem>()}, {t.IndexOf<CZoOvalItem>()}});
             t.Post(ID_GROUP);
         }},
        {"ungroup",
         [](SArrangeBench& t) {
             t.SelectRows({{t.IndexOf<CZoTiedItem>()}});
             t.Post(ID_UNGROUP);
         }},
        {"mask",
         [](SArrangeBench& t) {
             t.SelectRows({{t.IndexOf<CZoOvalItem>()}});
             t.Post(ID_MASK);
         }},
        {"bring forward",
         [](SArrangeBench& t) {
             // Rows with a gap between them, so each moves past a different neighbour and undo has
             // to restore two separate places.
             t.SelectRows({{2}, {5}});
             t.Post(ID_BRING_FORWARD);
         }},
        {"bring to front",
         [](SArrangeBench& t) {
             t.SelectRows({{2}, {5}});
             t.Post(ID_BRING_TO_FRONT);
         }},
        {"bring backward",
         [](SArrangeBench& t) {
             // Two neighbouring rows, which move as a block past one item.
             t.SelectRows({{2}, {3}});
             t.Post(ID_BRING_BACKWARD);
         }},
        {"bring to back",
         [](SArrangeBench& t) {
             t.SelectRows({{0}});
             t.Post(ID_BRING_TO_BACK);
         }},
        {"sequential order",
         [](SArrangeBench& t) {
             t.SelectRows({{1}, {4}, {6}});
             t.Post(ID_SEQUENTIAL_ORDER);
         }},
        {"invert order",
         [](SArrangeBench& t) {
             t.SelectRows({{1}, {4}, {6}});
             t.Post(ID_INVERT_ORDER);
         }},
        {"align left",
         [](SArrangeBench& t) {
             t.SelectRows({{t.IndexOf<CZoRectItem>()}, {t.IndexOf<CZoOvalItem>()}});
             t.Post(ID_ALIGN_LEFT);
         }},
        {"centre one item on the page",
         [](SArrangeBench& t) {
             t.SelectRows({{t.IndexOf<CZoRectItem>()}});
             t.Post(ID_ALIGN_PAGE_CENTER_VERTICAL);
         }},
        {"restore the natural size",
         [](SArrangeBench& t) {
             // The preparation below sets the width to 7, so there is a wrong size to restore.
             t.SelectRows({{t.IndexOf<CZoImageItem>()}});
             t.Post(ID_RESTORE_SIZE);
         },
         [](SArrangeBench& t) { t.Item(t.IndexOf<CZoImageItem>())->SetDouble(NPropId::kWidth, 7); }},
        {"fade in",
         [](SArrangeBench& t) {
             t.SelectRows({{t.IndexOf<CZoRectItem>()}});
             t.Post(ID_ADD_FADE_IN);
         }},
        {"fade out",
         [](SArrangeBench& t) {
             t.SelectRows({{t.IndexOf<CZoOvalItem>()}});
             t.Post(ID_ADD_FADE_OUT);
         }},
        {"straight move from the wizard",
         [](SArrangeBench& t) {
             t.SelectRows({{t.IndexOf<CZoRectItem>()}});
             // The callback must be in place before the command is posted, because the command
             // calls the wizard while it runs. The modifier can be a local, as it is used within
             // the call.
             t.arrange->wizard = [](CMainView& view) {
                 CMoveOnlyModifier move(zowx::geom::CPointF(30, 40));
                 view.ApplyMoveStraightAnimation(move, nullptr);
             };
             t.Post(ID_ADD_ANIMATION);
         }},
        {"straight move from the tool panel's button",
         [](SArrangeBench& t) {
             t.SelectRows({{t.IndexOf<CZoRectItem>()}});
             t.arrange->wizard = [](CMainView& view) {
                 CMoveOnlyModifier move(zowx::geom::CPointF(30, 40));
                 view.ApplyMoveStraightAnimation(move, nullptr);
             };
             // The same id arrives here as a button event instead of a menu event, and it has to
             // lead to the same command.
             wxCommandEvent click(wxEVT_BUTTON, ID_ADD_ANIMATION);
             t.view.ProcessEvent(click);
         }},
        {"effect from the wizard",
         [](SArrangeBench& t) {
             t.SelectRows({{t.IndexOf<CZoRectItem>()}});
             // An empty value map is passed along with the effect's id.
             t.arrange->wizard = [](CMainView& view) { view.ApplySfxAnimation({}, fake_effects::kIn, nullptr); };
             t.Post(ID_ADD_ANIMATION);
         }},
        {"remove a unit from its button's menu",
         [](SArrangeBench& t) {
             t.SelectRows({{t.FirstItemWithMoves()}});
             wxCommandEvent event(wxEVT_MENU, ID_ANIMATION_REMOVE);
             // The event's integer carries the unit's number, counted from 1, so this removes the
             // first unit of the item.
             event.SetInt(1);
             t.view.ProcessEvent(event);
         }},
        {"replace with the next page",
         [](SArrangeBench& t) {
             t.Select({{0}, {0}}, NSelectionLevel::kPages);
             t.Post(ID_REPLACE_WITH_NEXT_PAGE);
         }},
        {"replace with the previous page",
         [](SArrangeBench& t) {
             t.Select({{0}, {1}}, NSelectionLevel::kPages);
             t.Post(ID_REPLACE_WITH_PREVIOUS_PAGE);
         }},
        {"a page dropped at another place",
         [](SArrangeBench& t) {
             t.Select({{0}, {1}}, NSelectionLevel::kPages);
             // Moves page 1 to place 0 by a direct call, the way a drop does it, without a menu
             // command.
             t.view.MovePage(1, 0, ID_CMD_REPLACE_PAGES);
         }},
        {"page actions",
         [](SArrangeBench& t) {
             t.Select({{0}, {1}}, NSelectionLevel::kPages);
             t.Post(ID_PAGE_ACTION);
         }},
        {"item actions",
         [](SArrangeBench& t) {
             t.SelectRows({{t.IndexOf<CZoRectItem>()}, {t.IndexOf<CZoOvalItem>()}});
             t.Post(ID_ITEM_ACTION);
         }},
        {"fitted background",
         [](SArrangeBench& t) {
             t.Select({{0}, {0}}, NSelectionLevel::kPages);
             // An empty result means success; a refusal would come back as the message text. The
             // same holds for the other background calls.
             EXPECT_FALSE(t.view.SetBackgroundImage(t.view.GetCurrentPage(), wxImage(6, 4), 8383, 1).has_value());
         }},
        {"tiled background in place of another",
         [](SArrangeBench& t) {
             // Page 1 already has a background, so undo has to bring the old one back and not just
             // remove the new one.
             t.Select({{0}, {1}}, NSelectionLevel::kPages);
             EXPECT_FALSE(t.view.SetBackgroundImage(t.view.GetCurrentPage(), wxImage(6, 4), 8383, 3).has_value());
         }},
        {"remove the background",
         [](SArrangeBench& t) {
             t.Select({{0}, {1}}, NSelectionLevel::kPages);
             t.Post(ID_REMOVE_BACKGROUND);
         }},
        {"background from a component",
         [](SArrangeBench& t) {
             t.Select({{0}, {0}}, NSelectionLevel::kPages);
             // The clip gets one page, so the component holds something to show. The file is
             // written to the bench's temporary folder before the view reads it.
             auto clip = CZoMovieClip::Create();
             clip->AppendPage(CZoPage::Create());
             const wxString path = t.WriteComponent("sky.zofc", {clip});
             EXPECT_FALSE(t.view.SetBackgroundFromComponent(t.view.GetCurrentPage(), path, 8383, 0).has_value());
         }},
        {"edit a text",
         [](SArrangeBench& t) {
             t.SelectRows({{t.IndexOf<CZoTextItem>()}});
             t.Post(ID_EDIT_TEXT);
         }},
        {"edit a variable text",
         [](SArrangeBench& t) {
             t.SelectRows({{t.IndexOf<CZoDynamicTextItem>()}});
             t.Post(ID_EDIT_VARIABLE_ITEM);
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A new bench for each row keeps one command's changes and undo history out of the next.
        SArrangeBench t;
        if (row.prepare)
            row.prepare(t);
        t.ExpectRoundTrip([&] { row.action(t); });
    }
}

TEST(ViewArrange, EnablingRules)
{
    // Only the enabled state is asked for; no command is run. Each case builds its own selection,
    // and changes the document directly where the rule depends on the item, as with locked items
    // and masks.
    const struct
    {
        const char* name;
        int id;
        std::function<void(SArrangeBench&)> select;
        bool enabled;
    } cases[] = {
        {"group one item", ID_GROUP, [](SArrangeBench& t) { t.SelectRows({{t.IndexOf<CZoRectItem>()}}); }, true},
        {"group nothing", ID_GROUP, [](SArrangeBench& t) { t.SelectRows({}); }, false},
        {"group a locked item", ID_GROUP,
         [](SArrangeBench& t) {
             // One locked item is enough to disable grouping, although its type could be grouped.
             t.Item(t.IndexOf<CZoRectItem>())->SetBool(NPropId::kProhibitChange, true);
             t.SelectRows({{t.IndexOf<CZoRectItem>()}});
         },
         false},
        {"group a unit row", ID_GROUP,
         [](SArrangeBench& t) {
             // The row of an animation unit is not an item, so it cannot be grouped.
             t.SelectRows({{t.FirstItemWithMoves(), 0, 0}});
         },
         false},
        {"ungroup a group", ID_UNGROUP, [](SArrangeBench& t) { t.SelectRows({{t.IndexOf<CZoTiedItem>()}}); }, true},
        {"ungroup a rectangle", ID_UNGROUP, [](SArrangeBench& t) { t.SelectRows({{t.IndexOf<CZoRectItem>()}}); },
         false},
        {"mask an oval", ID_MASK, [](SArrangeBench& t) { t.SelectRows({{t.IndexOf<CZoOvalItem>()}}); }, true},
        {"mask a sound", ID_MASK, [](SArrangeBench& t) { t.SelectRows({{t.IndexOf<CZoSoundItem>()}}); }, false},
        {"forward on a block at the front", ID_BRING_FORWARD,
         [](SArrangeBench& t) {
             // The two rows already lie at the front as a block. With 0 and 2, the next case, row
             // 2 can still move.
             t.SelectRows({{0}, {1}});
         },
         false},
        {"forward on 0 and 2", ID_BRING_FORWARD,
         [](SArrangeBench& t) {
             t.SelectRows({{0}, {2}});
         },
         true},
        {"front with a unit row", ID_BRING_TO_FRONT,
         [](SArrangeBench& t) {
             // An item row that could move alone does not help: one unit row among the rows
             // disables the order commands.
             t.SelectRows({{3}, {t.FirstItemWithMoves(), 0, 0}});
         },
         false},
        {"back on the last item", ID_BRING_TO_BACK, [](SArrangeBench& t) { t.SelectRows({{t.ItemCount() - 1}}); },
         false},
        {"the order id without a shift", 8330, [](SArrangeBench& t) { t.SelectRows({{2}}); }, false},
        {"sequential on a block", ID_SEQUENTIAL_ORDER,
         [](SArrangeBench& t) {
             // Rows that already follow one another have nothing to gather. The gap between 2 and
             // 4 is what makes the command useful.
             t.SelectRows({{2}, {3}});
         },
         false},
        {"sequential with a gap", ID_SEQUENTIAL_ORDER,
         [](SArrangeBench& t) {
             t.SelectRows({{2}, {4}});
         },
         true},
        {"invert one row", ID_INVERT_ORDER, [](SArrangeBench& t) { t.SelectRows({{2}}); }, false},
        {"invert two rows", ID_INVERT_ORDER,
         [](SArrangeBench& t) {
             t.SelectRows({{2}, {3}});
         },
         true},
        {"equal spacing of two", ID_EQUAL_SPACING_HORIZONTAL,
         [](SArrangeBench& t) {
             // Two items can be aligned but not spaced evenly, which takes three.
             t.SelectRows({{t.IndexOf<CZoRectItem>()}, {t.IndexOf<CZoOvalItem>()}});
         },
         false},
        {"centring one on the page", ID_ALIGN_PAGE_CENTER_HORIZONTAL,
         [](SArrangeBench& t) { t.SelectRows({{t.IndexOf<CZoRectItem>()}}); }, true},
        {"align left of one", ID_ALIGN_LEFT, [](SArrangeBench& t) { t.SelectRows({{t.IndexOf<CZoRectItem>()}}); },
         false},
        {"natural size of a picture", ID_RESTORE_SIZE,
         [](SArrangeBench& t) { t.SelectRows({{t.IndexOf<CZoImageItem>()}}); }, true},
        {"natural size of a rectangle", ID_RESTORE_SIZE,
         [](SArrangeBench& t) { t.SelectRows({{t.IndexOf<CZoRectItem>()}}); }, false},
        {"animation on an item of the document", ID_ADD_ANIMATION,
         [](SArrangeBench& t) { t.SelectRows({{t.IndexOf<CZoRectItem>()}}); }, true},
        {"animation with a locked item", ID_ADD_ANIMATION,
         [](SArrangeBench& t) {
             // The same rectangle allows an animation in the case before, so the lock alone makes
             // the difference.
             t.Item(t.IndexOf<CZoRectItem>())->SetBool(NPropId::kProhibitChange, true);
             t.SelectRows({{t.IndexOf<CZoRectItem>()}});
         },
         false},
        {"animation on a drawing pad", ID_ADD_ANIMATION,
         [](SArrangeBench& t) {
             // The paths are library entry, page and item. Entry 2 is the drawing pad and entry 4
             // the flip animation, and an animation is not offered on the items of either.
             t.Select({{2}, {0}, {0}}, NSelectionLevel::kRows);
         },
         false},
        {"animation on a flip animation", ID_ADD_ANIMATION,
         [](SArrangeBench& t) {
             t.Select({{4}, {0}, {0}}, NSelectionLevel::kRows);
         },
         false},
        {"fade on a unit row", ID_ADD_FADE_IN,
         [](SArrangeBench& t) {
             t.SelectRows({{t.FirstItemWithMoves(), 0, 0}});
         },
         false},
        {"fade on an oval", ID_ADD_FADE_OUT, [](SArrangeBench& t) { t.SelectRows({{t.IndexOf<CZoOvalItem>()}}); },
         true},
        {"next page of the last page", ID_REPLACE_WITH_NEXT_PAGE,
         [](SArrangeBench& t) {
             // The bench document has two pages, so page 1 is the last and has no next one.
             t.Select({{0}, {1}}, NSelectionLevel::kPages);
         },
         false},
        {"next page of the first page", ID_REPLACE_WITH_NEXT_PAGE,
         [](SArrangeBench& t) {
             t.Select({{0}, {0}}, NSelectionLevel::kPages);
         },
         true},
        {"previous page of the first page", ID_REPLACE_WITH_PREVIOUS_PAGE,
         [](SArrangeBench& t) {
             t.Select({{0}, {0}}, NSelectionLevel::kPages);
         },
         false},
        {"next page with two pages selected", ID_REPLACE_WITH_NEXT_PAGE,
         [](SArrangeBench& t) {
             // Select replaces the selection and AddToSelection extends it. Page 0 alone would
             // allow the command; a second page makes the source unclear.
             t.Select({{0}, {0}}, NSelectionLevel::kPages);
             t.view.AddToSelection({{0}, {1}});
         },
         false},
        {"item actions of a rectangle", ID_ITEM_ACTION,
         [](SArrangeBench& t) { t.SelectRows({{t.IndexOf<CZoRectItem>()}}); }, true},
        {"item actions of a mask", ID_ITEM_ACTION,
         [](SArrangeBench& t) {
             // The oval becomes a mask before it is selected with the rectangle. The rectangle
             // alone is allowed, so a single mask blocks the whole selection.
             const auto oval = std::dynamic_pointer_cast<CZoGeometryItem>(t.Item(t.IndexOf<CZoOvalItem>()));
             oval->SetMaskLayer(1);
             t.SelectRows({{t.IndexOf<CZoRectItem>()}, {t.IndexOf<CZoOvalItem>()}});
         },
         false},
        {"item actions of a video", ID_ITEM_ACTION,
         [](SArrangeBench& t) { t.SelectRows({{t.IndexOf<CZoVideoItem>()}}); }, false},
        {"item actions of a group holding a video", ID_ITEM_ACTION,
         [](SArrangeBench& t) {
             // The video lies inside the group, so the rule has to look at the members and not
             // just at the selected item's type.
             const auto group = std::dynamic_pointer_cast<CZoTiedItem>(t.Item(t.IndexOf<CZoTiedItem>()));
             group->AppendItem(CZoVideoItem::Create());
             t.SelectRows({{t.IndexOf<CZoTiedItem>()}});
         },
         false},
        {"item actions of a folder", ID_ITEM_ACTION,
         [](SArrangeBench& t) { t.SelectRows({{t.IndexOf<CZoFolderItem>()}}); }, false},
        {"page actions with a page", ID_PAGE_ACTION,
         [](SArrangeBench& t) {
             t.Select({{0}, {1}}, NSelectionLevel::kPages);
         },
         true},
        {"page actions without a page", ID_PAGE_ACTION, [](SArrangeBench& t) { t.SelectNothing(); }, false},
        {"remove the background of a page with one", ID_REMOVE_BACKGROUND,
         [](SArrangeBench& t) {
             // In the bench document page 1 has a background and page 0 has none, which separates
             // this case from the next.
             t.Select({{0}, {1}}, NSelectionLevel::kPages);
         },
         true},
        {"remove the background of a page without one", ID_REMOVE_BACKGROUND,
         [](SArrangeBench& t) {
             t.Select({{0}, {0}}, NSelectionLevel::kPages);
         },
         false},
        {"save the document entry as component", ID_SAVE_LIBRARY_ITEM_AS_COMPONENT,
         [](SArrangeBench& t) { t.Select({{0}}, 0); }, false},
        {"save a clip as component", ID_SAVE_LIBRARY_ITEM_AS_COMPONENT, [](SArrangeBench& t) { t.Select({{1}}, 0); },
         true},
        {"save a page as component", ID_SAVE_PAGE_AS_COMPONENT,
         [](SArrangeBench& t) {
             t.Select({{0}, {1}}, NSelectionLevel::kPages);
         },
         true},
        {"load a component", ID_LOAD_COMPONENT, [](SArrangeBench& t) { t.Select({}, 0); }, true},
        {"edit a text", ID_EDIT_TEXT, [](SArrangeBench& t) { t.SelectRows({{t.IndexOf<CZoTextItem>()}}); }, true},
        {"edit a text with one of its units", ID_EDIT_TEXT,
         [](SArrangeBench& t) {
             // The text gets a move unit so that the path {text, 0, 0} names a real row. Its item
             // is selected too, yet the extra unit row disables editing.
             const int text = t.IndexOf<CZoTextItem>();
             std::dynamic_pointer_cast<CZoGeometryItem>(t.Item(text))->IZoMoveUnitOwner::CreateUnitAt(5);
             t.SelectRows({{text}, {text, 0, 0}});
         },
         false},
        {"edit a variable text as a text", ID_EDIT_TEXT,
         [](SArrangeBench& t) { t.SelectRows({{t.IndexOf<CZoDynamicTextItem>()}}); }, false},
        {"edit a variable text", ID_EDIT_VARIABLE_ITEM,
         [](SArrangeBench& t) { t.SelectRows({{t.IndexOf<CZoDynamicTextItem>()}}); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SArrangeBench t;
        c.select(t);
        EXPECT_EQ(t.Enabled(c.id), c.enabled);
    }
}

TEST(ViewArrange, GroupingAsksOrRefuses)
{
    // One item alone makes a group of one, without a question.
    {
        SArrangeBench t;
        const int count = t.ItemCount();
        // Without animation units grouping loses nothing, so a question would be a mistake here.
        const int rect = t.PlainRectangle();
        t.SelectRows({{rect}});
        t.log.clear();
        t.Post(ID_GROUP);
        // The group takes the rectangle's place: one item out, one in, so the count stays the
        // same.
        EXPECT_EQ(t.ItemCount(), count);
        // The bench page already has a group, so finding any group proves nothing. Only one
        // holding exactly one item, a rectangle, is counted.
        int groupsOfOne = 0;
        for (const auto& item : *t.Root()->GetPage(0)->GetItems())
            if (const auto group = std::dynamic_pointer_cast<CZoTiedItem>(item))
                groupsOfOne +=
                    group->GetItemCount() == 1 && std::dynamic_pointer_cast<CZoRectItem>(group->GetItem(0)) != nullptr;
        EXPECT_EQ(groupsOfOne, 1);
        EXPECT_TRUE(std::none_of(t.log.begin(), t.log.end(),
                                 [](const std::string& line) { return line.rfind("message", 0) == 0; }));
    }
    // Different start frames ask; No leaves everything as it was.
    {
        SArrangeBench t;
        const int rect = t.IndexOf<CZoRectItem>();
        const int oval = t.IndexOf<CZoOvalItem>();
        // The start frames 0 and 3 differ, and a group has just one, so grouping would lose the
        // difference and must ask first.
        t.Item(rect)->SetStartFrame(0);
        t.Item(oval)->SetStartFrame(3);
        t.SelectRows({{rect}, {oval}});
        t.dialogs->questionAnswer = wxNO;
        t.log.clear();
        t.ExpectUnchanged([&] { t.Post(ID_GROUP); });
        // The whole log is compared: one question and no further message after No.
        EXPECT_EQ(t.log, (Log{"message " + UiStrings::kMsgGroupLosesAnimation.ToStdString()}));
    }
    // A picture with a fade and a video: the video refuses, nothing is asked.
    {
        SArrangeBench t;
        const int image = t.IndexOf<CZoImageItem>();
        t.SelectRows({{image}});
        t.Post(ID_ADD_FADE_IN);
        // Makes sure the fade is there. Without it the test would pass even if the question about
        // lost animation came before the refusal of the video.
        ASSERT_GT(t.Item(image)->CountUnits(CZoItem::kFadeUnits), 0);
        t.SelectRows({{image}, {t.IndexOf<CZoVideoItem>()}});
        t.log.clear();
        t.ExpectUnchanged([&] { t.Post(ID_GROUP); });
        EXPECT_EQ(t.log, (Log{"message " + UiStrings::kMsgVideosCannotGroup.ToStdString()}));
    }
}

TEST(ViewArrange, OrderChangesSelectTheMovedRowsAgain)
{
    SArrangeBench t;
    // The items are held by pointer, since their indices change with each command.
    const auto second = t.Item(2);
    const auto fifth = t.Item(5);
    t.SelectRows({{2}, {5}});
    t.Post(ID_BRING_FORWARD);
    EXPECT_EQ(t.Item(1), second);
    EXPECT_EQ(t.Item(4), fifth);
    // The selection follows the items to their new rows. The next command depends on it: it is
    // posted without selecting again and must move the same two items.
    EXPECT_EQ(*t.view.GetSelectedItemPaths(), (RowPathSet{{1}, {4}}));

    t.Post(ID_BRING_TO_BACK);
    const int last = t.ItemCount() - 1;
    // Both reach the back in the order they had, so the item from row 2 is still ahead of the one
    // from row 5.
    EXPECT_EQ(t.Item(last - 1), second);
    EXPECT_EQ(t.Item(last), fifth);
    EXPECT_EQ(*t.view.GetSelectedItemPaths(), (RowPathSet{{last - 1}, {last}}));
}

TEST(ViewArrange, AnimationTargetsAndUnits)
{
    SArrangeBench t;
    const int moving = t.FirstItemWithMoves();
    const auto item = t.Item(moving);
    // A unit row stands for its item; the item and its units give it once.
    t.SelectRows({{moving, 0, 0}});
    EXPECT_EQ(t.view.GetSelectedTimelineOwners(), (ZoObjSet{item}));
    // Three rows of one item are selected, but the owners form a set, so an animation would be
    // applied to the item once and not three times.
    t.SelectRows({{moving}, {moving, 0, 0}, {moving, 0, 1}});
    EXPECT_EQ(t.view.GetSelectedTimelineOwners(), (ZoObjSet{item}));

    // A unit number past the item's units gives nothing.
    const auto units = std::dynamic_pointer_cast<CZoGeometryItem>(item)->GetUnits(false);
    ASSERT_GE(units->size(), 1u);
    // Numbers count from 1. The first and the last unit must be found and the number after the
    // last must not, which would catch an index that is off by one.
    for (int number : {1, static_cast<int>(units->size()), static_cast<int>(units->size()) + 1}) {
        wxCommandEvent event(wxEVT_MENU, ID_ANIMATION_REMOVE);
        event.SetInt(number);
        CZoObjTypes::CZoObjPtr unit;
        std::shared_ptr<CZoGeometryItem> owner;
        const bool found = t.view.GetAnimationUnitOfEvent(event, unit, owner);
        EXPECT_EQ(found, number <= static_cast<int>(units->size())) << number;
        if (found) {
            // Number n stands for element n - 1 of the item's unit list, and the owner is the item
            // that holds it.
            EXPECT_EQ(unit, (*units)[static_cast<std::size_t>(number - 1)]);
            EXPECT_EQ(owner, item);
        }
    }
    // Without a unit number and without a menu, nothing is sent again.
    wxCommandEvent unnumbered(wxEVT_MENU, ID_ANIMATION_REMOVE);
    CZoObjTypes::CZoObjPtr unit;
    std::shared_ptr<CZoGeometryItem> owner;
    // This event has no number set, and no menu was opened that could supply one, so the lookup
    // fails and leaves the document alone.
    t.ExpectUnchanged([&] { EXPECT_FALSE(t.view.GetAnimationUnitOfEvent(unnumbered, unit, owner)); });
}

TEST(ViewArrange, RemovingAUnitLeavesItsItemSelected)
{
    SArrangeBench t;
    // Three move units, the third removed.
    const int index = t.IndexOf<CZoRectItem>();
    auto rect = std::dynamic_pointer_cast<CZoGeometryItem>(t.Item(index));
    // The rectangle may come with move units of its own, so units are added only until there are
    // three.
    while (rect->IZoMoveUnitOwner::GetCount() < 3)
        rect->IZoMoveUnitOwner::CreateUnitAt(4);
    const auto before = rect->GetUnits(false);
    // The unit list has the fades before the moves, so the third move is at index 2 plus the
    // number of fades. With one fade that is index 3, and the event carries number 4.
    const int third = 3 - 1 + rect->CountUnits(CZoItem::kFadeUnits);
    t.SelectRows({{index}});
    wxCommandEvent event(wxEVT_MENU, ID_ANIMATION_REMOVE);
    event.SetInt(third + 1);
    t.view.ProcessEvent(event);
    EXPECT_EQ(rect->IZoMoveUnitOwner::GetCount(), 2);
    const auto after = rect->GetUnits(false);
    // The removed unit is still held by the earlier list, so it can be looked for by identity; a
    // count alone would not show that the right one went.
    EXPECT_EQ(std::count(after->begin(), after->end(), (*before)[static_cast<std::size_t>(third)]), 0);
    EXPECT_EQ(t.view.GetSelectionModel().GetLevel(), NSelectionLevel::kRows);
    // The selection falls back to the item's own row and does not keep a path to a unit that is
    // gone.
    EXPECT_EQ(*t.view.GetSelectedItemPaths(), (RowPathSet{{index}}));
}

// Records the page size the effect command hands its effect.
class CPageSizeEffects : public IZoEffectSource
{
public:
    static constexpr int kId = 611;
    class CEffect : public fake_effects::CFakeEffect
    {
    public:
        // The effect writes into a size held by the source. ValuesFromChoices is const, so a
        // reference to a place outside the effect is what lets it record anything.
        explicit CEffect(wxSize& seen) : CFakeEffect(kId, 1, {}, L"Recorder"), m_seen(seen) {}
        bool ValuesFromChoices(const std::vector<int>&, const wxSize& pageSize, ValueMap&) const override
        {
            m_seen = pageSize;
            // False is returned without filling the value map; only the recorded size matters to
            // the test.
            return false;
        }

    private:
        wxSize& m_seen;
    };
    // The old source is saved before this one is installed. The member seen is declared ahead of
    // the effect, so it exists when the effect takes its reference.
    CPageSizeEffects() : m_previous(GetEffectSource()), m_effect(seen) { SetEffectSource(this); }
    // Puts the earlier source back. In the test this object is declared after the bench, so it is
    // destroyed first and the bench gets its own source back in time.
    ~CPageSizeEffects() override { SetEffectSource(m_previous); }
    // Other ids go on to the earlier source, so the effects already in the document still resolve.
    const wxZOEffect* GetEffect(int id) override { return id == kId ? &m_effect : m_previous->GetEffect(id); }

    wxSize seen;

private:
    IZoEffectSource* m_previous;
    CEffect m_effect;
};

TEST(ViewArrange, EffectsGetThePageSizeOfTheirOwner)
{
    SArrangeBench t;
    CPageSizeEffects effects;
    // Width and height differ, so a swapped pair would be noticed, and the numbers are set here so
    // that a default size cannot pass by accident.
    t.Root()->SetInt(NPropId::kPageWidth, 320);
    t.Root()->SetInt(NPropId::kPageHeight, 200);
    t.SelectRows({{t.IndexOf<CZoRectItem>()}});
    t.view.ApplySfxAnimation({}, CPageSizeEffects::kId, nullptr);
    EXPECT_EQ(effects.seen, wxSize(320, 200));
}

TEST(ViewArrange, FramesPerExposureSetsEveryItemOfThePad)
{
    SArrangeBench t;
    t.Select({{2}, {0}}, NSelectionLevel::kPages);
    // The same pad is path 2 in the selection and entry 1 here, because path 0 is the document
    // itself and the library entries follow it.
    const auto pad = std::dynamic_pointer_cast<CZoDrawingPad>(t.Root()->GetEntry(1));
    ASSERT_TRUE(pad);
    // A second page with two items, so the change has to reach beyond the page that is selected.
    pad->AppendPage(CZoPage::Create());
    pad->GetPage(1)->AppendItem(CZoRectItem::Create());
    pad->GetPage(1)->AppendItem(CZoOvalItem::Create());
    // Clears the modified flag that the setup may have set; otherwise the check after the call
    // would prove nothing.
    t.document.Modify(false);
    t.view.ApplyFramesPerExposure({pad}, "4");
    EXPECT_TRUE(t.document.IsModified()) << "a direct write still asks to be saved";
    int items = 0;
    for (int p = 0; p < pad->GetPageCount(); ++p)
        for (const auto& item : *pad->GetPage(p)->GetItems()) {
            EXPECT_EQ(item->GetInt(NPropId::kFrameCount), 4);
            ++items;
        }
    // Guards the loop above, which would pass without checking anything if the pad had no items.
    EXPECT_GE(items, 2);
    // Written directly: no undo step.
    EXPECT_FALSE(t.document.GetCommandProcessor()->CanUndo());

    // A change of anything but a pad leaves the items alone.
    t.view.ApplyFramesPerExposure({pad->GetPage(1)}, "9");
    // A page of the pad is passed instead of the pad, so the items keep the 4 from the first call
    // and do not become 9.
    EXPECT_EQ(pad->GetPage(1)->GetItem(0)->GetInt(NPropId::kFrameCount), 4);
}

TEST(ViewArrange, PagesMoveOnlyBetweenPagesThatExist)
{
    SArrangeBench t;
    t.Select({{0}, {1}}, NSelectionLevel::kPages);
    // A target one past the last page, a negative source and a target far outside: each must be
    // ignored and leave the bytes as they were.
    for (const auto& move : {std::pair<int, int>{1, 2}, {-1, 0}, {0, 5}})
        t.ExpectUnchanged([&] { t.view.MovePage(move.first, move.second, ID_CMD_REPLACE_PAGES); });

    // Two pages selected: the command beeps and moves nothing.
    t.view.AddToSelection({{0}, {0}});
    t.log.clear();
    t.ExpectUnchanged([&] { t.Post(ID_REPLACE_WITH_NEXT_PAGE); });
    EXPECT_EQ(t.log, (Log{"beep"}));
}

TEST(ViewArrange, BackgroundKindsOfPictureFiles)
{
    // The letter before the extension chooses the kind: t gives a tiled picture, f one fitted to
    // the page, and a plain name neither.
    const struct
    {
        const char* file;
        bool tiled;
        bool fitted;
    } cases[] = {
        {"sky.t.png", true, false},
        {"sky.f.png", false, true},
        {"sky.png", false, false},
    };
    // Image handlers are global to the process, so the PNG handler is added only if none is
    // registered. Saving the test picture needs it.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        SArrangeBench t;
        t.Select({{0}, {0}}, NSelectionLevel::kPages);
        const wxString path = t.temp.Path() + "/" + c.file;
        ASSERT_TRUE(wxImage(8, 6).SaveFile(path, wxBITMAP_TYPE_PNG));
        // The file comes in through the general call for adding files, but on a background name it
        // has to set the page's background.
        EXPECT_FALSE(t.view.AddItemFromFile(t.view.GetCurrentPage(), {0, 0}, path, 1).has_value());
        const auto background = t.Root()->GetPage(0)->GetBackgroundItem();
        ASSERT_TRUE(background);
        EXPECT_EQ(std::dynamic_pointer_cast<CZoTileImageItem>(background) != nullptr, c.tiled);
        // The fitted flag is checked on plain pictures only; a tiled one is a different item type.
        if (!c.tiled) {
            ASSERT_TRUE(std::dynamic_pointer_cast<CZoImageItem>(background));
            EXPECT_EQ(background->GetBool(NPropId::kImageFlag), c.fitted);
        }
        // A background starts with the page and stays for all of it, so its start is frame 0
        // whatever frame was current.
        EXPECT_EQ(background->GetStartFrame(), 0);
        // The longest life the frame count's range allows.
        EXPECT_EQ(background->GetFrameCount(), NPropId::kFrameCount.Clamp(0x7FFF));
    }
}

TEST(ViewArrange, PicturesTooLargeForTheFileAreNoBackground)
{
    SArrangeBench t;
    t.Select({{0}, {0}}, NSelectionLevel::kPages);
    t.ExpectUnchanged([&] {
        // One pixel above the limit of 16384 in width. The height is 1, so the width alone causes
        // the refusal, and the message must name the limit.
        const auto refused = t.view.SetBackgroundImage(t.view.GetCurrentPage(), wxImage(16385, 1), 8383, 2);
        ASSERT_TRUE(refused.has_value());
        EXPECT_NE(refused->Find("16384"), wxNOT_FOUND);
    });
    // Without a page owner there is nowhere to put it.
    t.SelectNothing();
    // The page itself is valid, but nothing is selected in the view, so no owner is found for the
    // command and the general error text comes back.
    const auto refused = t.view.SetBackgroundImage(t.Root()->GetPage(0), wxImage(4, 4), 8383, 2);
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(*refused, UiStrings::kMsgErrorOccurred);
}

TEST(ViewArrange, ComponentBackgroundsAndTheirFailures)
{
    SArrangeBench t;
    t.Select({{0}, {0}}, NSelectionLevel::kPages);
    const auto page = t.view.GetCurrentPage();

    // Without a movie clip nothing changes and nothing is said.
    auto pageOnly = CZoPage::Create();
    // The component is readable but holds only a page, so this is a different case from a file
    // that fails to load: no message, no change.
    const wxString noClip = t.WriteComponent("pages.zofc", {pageOnly});
    t.ExpectUnchanged([&] { EXPECT_FALSE(t.view.SetBackgroundFromComponent(page, noClip, 8383, 0).has_value()); });

    // A broken file, or none at all, says so.
    const wxString broken = t.WriteFile("broken.zofc", 12);
    // An unreadable file and a missing one give the same message, and neither may leave part of a
    // background behind.
    for (const wxString& path : {broken, t.temp.Path() + "/missing.zofc"}) {
        t.ExpectUnchanged([&] {
            const auto result = t.view.SetBackgroundFromComponent(page, path, 8383, 0);
            ASSERT_TRUE(result.has_value());
            EXPECT_EQ(*result, UiStrings::kMsgLoadFileFailed);
        });
    }

    // The first clip is held by the item, sized to its pages, and stays out
    // of the library.
    auto first = CZoMovieClip::Create();
    // The first clip gets its own page size while the second keeps the default, so the size of the
    // result tells which of them was taken.
    first->SetPageSize(ZoPageSize(120, 90));
    auto second = CZoMovieClip::Create();
    const int entries = t.Root()->GetEntryCount();
    // The page comes first in the file, so the search has to skip it, take the first clip and
    // ignore the second.
    const wxString two = t.WriteComponent("two.zofc", {pageOnly, first, second});
    EXPECT_FALSE(t.view.SetBackgroundFromComponent(page, two, 8383, 0).has_value());
    const auto item = std::dynamic_pointer_cast<CZoMovieClipItem>(page->GetBackgroundItem());
    ASSERT_TRUE(item);
    ASSERT_TRUE(item->GetMovieClip());
    EXPECT_EQ(item->GetMovieClip()->GetPageSize(), ZoPageSize(120, 90));
    EXPECT_DOUBLE_EQ(item->GetSize().x, 120);
    EXPECT_DOUBLE_EQ(item->GetSize().y, 90);
    // The same number of library entries as before shows that only the background item refers to
    // the clip.
    EXPECT_EQ(t.Root()->GetEntryCount(), entries);
}

TEST(ViewArrange, PresceneSnapshotsStayOutOfTheHistory)
{
    SArrangeBench t;
    t.Select({{2}, {0}}, NSelectionLevel::kPages);
    const auto page = t.view.GetCurrentPage();
    // The snapshot goes to the page's prescene item, not its background, and an empty result means
    // it was accepted.
    EXPECT_FALSE(t.view.SetPresceneImage(page, wxImage(5, 5), ID_CMD_PRESCENE_SNAPSHOT).has_value());
    const auto picture = std::dynamic_pointer_cast<CZoImageItem>(page->GetPresceneItem());
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->GetBool(NPropId::kImageFlag));
    // The picture is on the page, yet there is nothing to undo, so taking a snapshot adds no step.
    EXPECT_FALSE(t.document.GetCommandProcessor()->CanUndo());

    // Without a page owner the snapshot is refused with the same message as a background image,
    // although the page passed in exists.
    t.SelectNothing();
    const auto refused = t.view.SetPresceneImage(page, wxImage(5, 5), ID_CMD_PRESCENE_SNAPSHOT);
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(*refused, UiStrings::kMsgErrorOccurred);
}

TEST(ViewArrange, EditedTextsKeepTheirScale)
{
    SArrangeBench t;
    const int index = t.IndexOf<CZoTextItem>();
    auto text = std::dynamic_pointer_cast<CZoTextItem>(t.Item(index));
    const double natural = text->GetOriginalSize().x;
    // The item is stretched to twice its natural width and its move unit below to three times. The
    // different factors show whether each keeps its own scale.
    text->SetSize({2 * natural, text->GetSize().y});
    auto move = text->IZoMoveUnitOwner::CreateUnitAt(5);
    ASSERT_TRUE(move);
    // The new unit starts from the item's natural width. The expected 3 * 150 below rests on this,
    // so it is checked first.
    ASSERT_DOUBLE_EQ(move->GetOriginalSize().x, natural);
    move->SetSize({3 * natural, move->GetSize().y});
    t.SelectRows({{index}});
    t.arrange->editedNaturalWidth = 150;
    t.Post(ID_EDIT_TEXT);

    const auto edited = std::dynamic_pointer_cast<CZoTextItem>(t.Item(index));
    ASSERT_TRUE(edited);
    // The edited copy replaces the item, so the old pointer no longer names what is on the page
    // and the results are read from the new object.
    ASSERT_NE(edited, text);
    // Twice the new natural width 150 gives 300 for the item, and three times gives 450 for its
    // move unit.
    EXPECT_DOUBLE_EQ(edited->GetSize().x, 2 * 150);
    const auto editedMove = edited->IZoMoveUnitOwner::GetAt(edited->IZoMoveUnitOwner::GetCount() - 1);
    ASSERT_TRUE(editedMove);
    EXPECT_DOUBLE_EQ(editedMove->GetSize().x, 3 * 150);

    // Cancelled: nothing.
    t.arrange->acceptText = false;
    // With acceptText off the dialog returns null, and the command must then leave the document as
    // it is.
    t.ExpectUnchanged([&] { t.Post(ID_EDIT_TEXT); });
}

TEST(ViewArrange, UploadAndCancelledDialogs)
{
    SArrangeBench t;
    t.log.clear();
    t.Post(ID_UPLOAD);
    // The command passes no file name, which shows as empty brackets in the log.
    EXPECT_EQ(t.log, (Log{"upload []"}));

    // From here on the action dialogs answer with Cancel, for the page and then for the item.
    t.arrange->acceptActions = false;
    t.Select({{0}, {1}}, NSelectionLevel::kPages);
    t.ExpectUnchanged([&] { t.Post(ID_PAGE_ACTION); });
    t.SelectRows({{t.IndexOf<CZoRectItem>()}});
    t.ExpectUnchanged([&] { t.Post(ID_ITEM_ACTION); });
    t.ExpectUnchanged([&] { t.Post(ID_ADD_ANIMATION); });
    // No callback was set, so the wizard ran and applied nothing. The count proves that it was
    // really opened, and only once, so the unchanged document is not due to a command that never
    // ran.
    EXPECT_EQ(std::count(t.log.begin(), t.log.end(), "wizard"), 1);
}

}  // namespace
