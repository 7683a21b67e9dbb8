#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/UI.h"
#include "game/framework/ui/EndlessList.h"
#include "game/framework/ui/SquareEndlessList.h"
#include "game/framework/ui/SquareEndlessListItem.h"
#include "support/HeadlessTest.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace engine;

// Rows of the test lists: they count how often they are bound.
class ListTestRow : public EndlessListItem {
public:
    int binds = 0;
    void SetData(EndlessListItemDataPtr data, int index) override {
        EndlessListItem::SetData(std::move(data), index);
        ++binds;
    }
};
LUMORA_REGISTER(ListTestRow);

class ListTestCell : public SquareEndlessListItem {};
LUMORA_REGISTER(ListTestCell);

namespace {

class Entry : public EndlessListItemData {
public:
    explicit Entry(int id) : id(id) {}
    int GetID() override { return id; }
    int id;
};

constexpr float kRowHeight = 100;
constexpr float kDt = 1.0f / 30;

// A canvas with an event system; the list's view is 600 x 600 in the middle of the screen
// (reference y 367 to 967 from the top), so a list of 100-unit rows shows 6 rows a page.
class EndlessListTest : public HeadlessTest {
protected:
    void SetUp() override {
        StartEngine(kDt);
        input_ = Engine::AddSystem(FramePhase::Input,
                                   [this] { script_.Apply(Time::frameCount(), Time::unscaledDeltaTime()); }, -100);
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        auto* go = NewUI("Canvas", nullptr);
        go->AddComponent<Canvas>();
        go->AddComponent<CanvasScaler>();
        go->AddComponent<GraphicRaycaster>();
        canvas_ = go->transform();
    }
    void TearDown() override {
        Engine::RemoveSystem(input_);
        StopEngine();
    }

    static GameObject* NewUI(const std::string& name, Transform* parent) {
        auto* go = GameObject::Create(name);
        go->ReplaceTransform<RectTransform>();
        if (parent) go->transform()->SetParent(parent, false);
        return go;
    }
    static RectTransform* Rect(GameObject* go) { return dynamic_cast<RectTransform*>(go->transform()); }

    void Play(const std::string& command) {
        std::string error;
        ASSERT_TRUE(script_.LoadText("frame " + std::to_string(Time::frameCount()) + " " + command, &error)) << error;
    }

    // The list on its view, a hidden row template under the content, and a scrollbar.
    template <class List, class Row>
    List* MakeList(Vector2 rowSize, int onePageCount, bool grid) {
        auto* view = NewUI("List", canvas_);
        Rect(view)->SetSizeDelta({600, 600});
        view->AddComponent<Image>()->color = Color(0.9f, 0.9f, 0.9f, 1);
        view->AddComponent<RectMask2D>();
        auto* content = NewUI("Content", view->transform());
        Rect(content)->SetAnchors({0, 1}, {1, 1});
        Rect(content)->SetPivot({0.5f, 1});
        Rect(content)->SetSizeDelta({0, 0});
        auto* row = NewUI("Row", content->transform());
        Vector2 anchor = grid ? Vector2(0, 1) : Vector2(0.5f, 1);
        Rect(row)->SetAnchors(anchor, anchor);
        Rect(row)->SetPivot(anchor);
        Rect(row)->SetSizeDelta(rowSize);
        row->AddComponent<RawImage>();
        row->AddComponent<Button>()->onClick.methods.push_back("OnClickItem");
        auto* rowComponent = row->AddComponent<Row>();

        auto* barGo = NewUI("Scrollbar", view->transform());
        Rect(barGo)->SetAnchors({1, 0}, {1, 1});
        Rect(barGo)->SetSizeDelta({20, 0});
        barGo->AddComponent<Image>();
        bar_ = barGo->AddComponent<Scrollbar>();
        bar_->direction = Scrollbar::Direction::TopToBottom;

        auto* list = view->AddComponent<List>();
        list->itemTemplate = Ref<EndlessListItem>(rowComponent);
        list->scrollbar = Ref<Scrollbar>(bar_);
        list->onePageCount = onePageCount;
        list->Init([this](EndlessListItem* item) { clicked_.push_back(item->DataIndex()); });
        return list;
    }

    EndlessList* MakeRowList() { return MakeList<EndlessList, ListTestRow>({560, kRowHeight}, 6, false); }

    void Fill(EndlessList* list, int count) {
        for (int i = 0; i < count; ++i) {
            entries_.push_back(std::make_shared<Entry>(static_cast<int>(list->Datas().size())));
            list->AddData(entries_.back());
        }
    }

    static int MaxIndex(EndlessList* list) {
        int m = -1;
        for (auto& r : list->Items()) m = std::max(m, r->DataIndex());
        return m;
    }
    static int MinIndex(EndlessList* list) {
        int m = 1 << 30;
        for (auto& r : list->Items()) m = std::min(m, r->DataIndex());
        return m;
    }

    // How far the content has scrolled: any row's position plus its entry's place.
    static float Offset(EndlessList* list, int columns = 1) {
        auto* r = list->Items().front().get();
        return r->PosY() + static_cast<float>(r->DataIndex() / columns) * list->itemHeight;
    }

    // Every row shows the entry that belongs at its place, the rows hold consecutive
    // entries, and each row shows the entry it was bound to.
    void ExpectRowsBound(EndlessList* list, int columns, float cellWidth, const char* when) {
        const auto& items = list->Items();
        ASSERT_FALSE(items.empty()) << when;
        float offset = Offset(list, columns);
        std::set<int> indices;
        for (auto& ref : items) {
            auto* row = ref.get();
            ASSERT_NE(row, nullptr) << when;
            int index = row->DataIndex();
            ASSERT_GE(index, 0) << when;
            ASSERT_LT(index, static_cast<int>(list->Datas().size())) << when;
            EXPECT_NEAR(row->PosY() + static_cast<float>(index / columns) * list->itemHeight, offset, 0.01f)
                << when << ": row of entry " << index << " is out of its place";
            if (columns > 1) {
                EXPECT_NEAR(row->RectTransform()->anchoredPosition().x, cellWidth * static_cast<float>(index % columns),
                            0.01f)
                    << when;
            }
            EXPECT_EQ(row->Data(), list->Datas()[index]) << when;
            EXPECT_EQ(row->Data()->GetID(), index) << when;
            indices.insert(index);
        }
        EXPECT_EQ(indices.size(), items.size()) << when << ": two rows show one entry";
        // Consecutive entries; in a grid, cells with no entry a page on stay parked above the
        // last rows, so the window may be a row wider.
        int span = *indices.rbegin() - *indices.begin();
        if (columns == 1) {
            EXPECT_EQ(span, static_cast<int>(items.size()) - 1) << when;
        } else {
            EXPECT_LE(span, static_cast<int>(items.size()) + columns - 1) << when;
        }
    }

    // Steps frames, checking the binding after each one.
    void StepChecked(EndlessList* list, int frames, int columns = 1, float cellWidth = 0) {
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            ExpectRowsBound(list, columns, cellWidth, "while scrolling");
            if (HasFatalFailure()) return;
        }
    }

    ScriptedInput script_;
    Transform* canvas_ = nullptr;
    Scrollbar* bar_ = nullptr;
    std::vector<std::shared_ptr<Entry>> entries_;
    std::vector<int> clicked_;
    int input_ = 0;
};

TEST_F(EndlessListTest, RowsAreMadeForOnePagePlusOneAndLaterEntriesResetTheList) {
    auto* list = MakeRowList();
    EXPECT_FALSE(list->itemTemplate->gameObject()->activeSelf()) << "Init hides the template";
    EXPECT_FLOAT_EQ(list->itemHeight, 100);
    EXPECT_FLOAT_EQ(list->viewportHeight, 600);
    int created = 0;
    list->OnItemCreate = [&](EndlessListItem* row) {
        ++created;
        EXPECT_EQ(static_cast<ListTestRow*>(row)->binds, 0) << "announced before it is first bound";
    };

    Fill(list, 5);
    ASSERT_EQ(list->Items().size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(list->Items()[i]->DataIndex(), i);
        EXPECT_FLOAT_EQ(list->Items()[i]->PosY(), -100.0f * i);
        EXPECT_TRUE(list->Items()[i]->gameObject()->activeSelf());
    }
    EXPECT_FALSE(bar_->gameObject()->activeSelf()) << "a page or less needs no scrollbar";

    Fill(list, 2);
    EXPECT_EQ(list->Items().size(), 7u);
    EXPECT_EQ(created, 7);
    EXPECT_TRUE(bar_->gameObject()->activeSelf());

    // Scroll a little, then the 8th entry: no new row, and the list is back at its top.
    list->nowInertia = 600;
    Frames(5);
    EXPECT_GT(Offset(list), 50);
    Fill(list, 1);
    EXPECT_EQ(list->Items().size(), 7u);
    EXPECT_EQ(created, 7);
    EXPECT_EQ(list->nowInertia, 0);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(list->Items()[i]->DataIndex(), i);
        EXPECT_FLOAT_EQ(list->Items()[i]->PosY(), -100.0f * i);
    }

    // Without the reset: a row only while there is room for one, and positions stay.
    auto* quiet = MakeList<EndlessList, ListTestRow>({560, kRowHeight}, 2, false);
    for (int i = 0; i < 5; ++i) quiet->AddDataWithoutResetUI(std::make_shared<Entry>(i));
    EXPECT_EQ(quiet->Items().size(), 3u);
    EXPECT_EQ(quiet->Datas().size(), 5u);
}

TEST_F(EndlessListTest, TwoHundredEntriesScrollUnderDragsWithSevenRows) {
    auto* list = MakeRowList();
    std::vector<int> lastSet;
    list->OnLastItemDataSet = [&](int index) { lastSet.push_back(index); };
    Fill(list, 200);
    ASSERT_EQ(list->Items().size(), 7u);
    std::set<EndlessListItem*> rows;
    for (auto& r : list->Items()) rows.insert(r.get());
    Frames(1);

    // The finger slides up: the rows follow, the list glides on after the release.
    Play("drag 375 900 375 450 0.5");
    StepChecked(list, 6);
    EXPECT_TRUE(list->isInDrag);
    EXPECT_GT(list->nowInertia, 0) << "finger up moves the rows up";
    StepChecked(list, 14);
    EXPECT_FALSE(list->isInDrag);
    float released = Offset(list);
    EXPECT_GT(released, 300);
    StepChecked(list, 10);
    EXPECT_GT(Offset(list), released) << "it glides after the release";
    EXPECT_GT(list->nowInertia, 0);

    // Fling on to the end of the data.
    for (int i = 0; i < 20 && MaxIndex(list) < 199; ++i) {
        Play("drag 375 900 375 450 0.3");
        StepChecked(list, 40);
        ASSERT_FALSE(HasFatalFailure());
    }
    StepChecked(list, 200);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(list->nowInertia, 0) << "at rest";
    // The last entry's row ends at the bottom of the view, less than the rebound margin out.
    float end = 194 * kRowHeight;
    EXPECT_GT(Offset(list), end + 5);
    EXPECT_LE(Offset(list), end + EndlessList::kReboundCheckDis);
    EXPECT_FLOAT_EQ(bar_->value(), 1);
    EXPECT_NEAR(list->nowDis, Offset(list), 0.05f) << "the scrollbar followed every move";
    ASSERT_FALSE(lastSet.empty());
    EXPECT_EQ(lastSet.front(), 7);
    EXPECT_EQ(*std::max_element(lastSet.begin(), lastSet.end()), 199);

    // The same seven row objects all the way.
    std::set<EndlessListItem*> now;
    for (auto& r : list->Items()) now.insert(r.get());
    EXPECT_EQ(now, rows);
    EXPECT_EQ(list->Items().size(), 7u);

    // A tap on a row reports that row with the entry shown there: reference y 367 is the
    // top of the view, so y 667 is 300 units into it.
    clicked_.clear();
    Play("tap 375 667");
    StepChecked(list, 3);
    ASSERT_EQ(clicked_.size(), 1u);
    EXPECT_EQ(clicked_[0], static_cast<int>(std::floor((Offset(list) + 300) / kRowHeight)));

    // And back to the top, the other way round.
    for (int i = 0; i < 20 && MinIndex(list) > 0; ++i) {
        Play("drag 375 450 375 900 0.3");
        StepChecked(list, 40);
        ASSERT_FALSE(HasFatalFailure());
    }
    StepChecked(list, 200);
    EXPECT_LT(Offset(list), -5);
    EXPECT_GE(Offset(list), -EndlessList::kReboundCheckDis);
    EXPECT_FLOAT_EQ(bar_->value(), 0);
    auto sorted = list->GetItemsSortByY();
    for (int i = 0; i < 7; ++i) EXPECT_EQ(sorted[i]->DataIndex(), i);
}

TEST_F(EndlessListTest, DragsSetTheInertiaFromTheFingerAndAGlideRunsDownWithoutReversing) {
    auto* list = MakeRowList();
    Fill(list, 200);
    Frames(1);

    // A slow drag: 3 1/3 pixels a frame gives 80 x 3 1/3 units/s, less this frame's resistance.
    Play("drag 375 800 375 760 0.4");
    Frames(6);
    EXPECT_TRUE(list->isInDrag);
    EXPECT_NEAR(list->nowInertia, 80 * 40.0f / 12 - 10, 1.0f);
    Frames(10);
    // A fast one is held to MaxInertia.
    Play("drag 375 500 375 1000 0.3");
    Frames(5);
    EXPECT_NEAR(list->nowInertia, -1400 + 10, 0.01f) << "finger down moves the rows down";

    // A glide from 1400 units/s loses 10 each frame and stops at 0.
    list->ResetAllItemPosAndData();
    Frames(40);
    ASSERT_EQ(list->CheckOut(EndlessList::kReboundCheckDis), EndlessListItem::OutStatus::None);
    list->nowInertia = 1400;
    float before = Offset(list);
    for (int frame = 1; frame <= 141; ++frame) {
        Frames(1);
        float expected = std::max(0.0f, 1400.0f - 10.0f * frame);
        ASSERT_NEAR(list->nowInertia, expected, 0.01f) << "frame " << frame;
        EXPECT_NEAR(Offset(list) - before, expected * kDt, 0.01f) << "frame " << frame;
        before = Offset(list);
    }
    Frames(5);
    EXPECT_EQ(list->nowInertia, 0);
    EXPECT_NEAR(Offset(list), before, 1e-4f);
}

TEST_F(EndlessListTest, AShortListSpringsBackFromEitherEndAndTakesNoInertiaPastTheLimit) {
    auto* list = MakeRowList();
    Fill(list, 4);
    Frames(1);
    struct Case {
        const char* drag;
        float sign;  // the way the rows are pulled
    };
    for (Case c : {Case{"drag 375 500 375 900 0.6", -1}, Case{"drag 375 900 375 500 0.6", 1}}) {
        SCOPED_TRACE(c.drag);
        Play(c.drag);
        float farthest = 0;
        bool pastLimit = false;
        for (int i = 0; i < 10 && !list->isInDrag; ++i) Frames(1);
        ASSERT_TRUE(list->isInDrag);
        while (list->isInDrag) {
            Frames(1);
            float d = c.sign * Offset(list);
            if (pastLimit) {
                EXPECT_LE(d, farthest + 1e-3f) << "no further once past the limit";
            }
            farthest = std::max(farthest, d);
            pastLimit = pastLimit || d > list->MaxOutDis;
        }
        EXPECT_TRUE(pastLimit);
        EXPECT_LT(farthest, list->MaxOutDis + 1400 * kDt);
        Frames(60);
        float rest = c.sign * Offset(list);
        EXPECT_GT(rest, EndlessList::kReboundCheckDis - list->Rebound);
        EXPECT_LE(rest, EndlessList::kReboundCheckDis) << "springs back to the rebound margin";
        for (size_t i = 0; i < list->Items().size(); ++i) EXPECT_EQ(list->Items()[i]->DataIndex(), static_cast<int>(i));
        list->ResetAllItemPosAndData();
    }
}

TEST_F(EndlessListTest, ARowPastTheLastEntryStaysAndTheListReboundsOnceReleased) {
    auto* list = MakeRowList();
    Fill(list, 10);
    Frames(1);
    // Scroll to the end: entry 3 heads the rows' set and sits just above the view.
    list->nowInertia = 900;
    Frames(60);
    float end = 4 * kRowHeight;
    ASSERT_NEAR(Offset(list), end + 8.5f, 3.5f);
    auto sorted = list->GetItemsSortByY();
    EXPECT_EQ(sorted.front()->DataIndex(), 3);
    EXPECT_EQ(sorted.back()->DataIndex(), 9);
    EXPECT_EQ(list->CheckOut(list->MaxOutDis), EndlessListItem::OutStatus::None);

    // Held by a finger: pulled further up, the top row has no entry to jump to and stays.
    list->isInDrag = true;
    list->nowInertia = 300;
    Frames(3);
    EXPECT_EQ(sorted.front()->DataIndex(), 3) << "entry 10 does not exist";
    EXPECT_GT(sorted.front()->PosY(), kRowHeight + 11);
    EXPECT_EQ(list->CheckOut(EndlessList::kReboundCheckDis), EndlessListItem::OutStatus::UpOut);
    EXPECT_EQ(list->CheckOut(list->MaxOutDis), EndlessListItem::OutStatus::None);
    list->nowInertia = 300;
    Frames(10);
    EXPECT_EQ(list->CheckOut(list->MaxOutDis), EndlessListItem::OutStatus::UpOut);
    EXPECT_EQ(list->nowInertia, 0) << "no inertia beyond MaxOutDis";
    float held = Offset(list);
    Frames(5);
    EXPECT_FLOAT_EQ(Offset(list), held) << "no rebound while dragged";

    list->isInDrag = false;
    Frames(1);
    EXPECT_FLOAT_EQ(Offset(list), held - list->Rebound);
    Frames(40);
    EXPECT_LE(Offset(list), end + EndlessList::kReboundCheckDis);
    EXPECT_EQ(list->CheckOut(EndlessList::kReboundCheckDis), EndlessListItem::OutStatus::None);
}

TEST_F(EndlessListTest, TheScrollbarSizeFollowsTheEntryCount) {
    struct Case {
        int count;
        bool shown;
        float size;
    };
    for (Case c : {Case{3, false, 0}, Case{6, false, 0}, Case{7, true, 1 - 7 / 30.0f}, Case{12, true, 0.6f},
                   Case{27, true, 0.1f}, Case{40, true, 0.1f}}) {
        SCOPED_TRACE(c.count);
        auto* list = MakeRowList();
        Fill(list, c.count);
        EXPECT_EQ(bar_->gameObject()->activeSelf(), c.shown);
        if (c.shown) {
            EXPECT_NEAR(bar_->size(), c.size, 1e-5f);
            EXPECT_EQ(bar_->value(), 0);
        }
    }
    // The value runs with the distance scrolled over the entries beyond one page.
    auto* list = MakeRowList();
    Fill(list, 12);
    list->nowInertia = 400;
    Frames(8);
    EXPECT_NEAR(bar_->value(), Offset(list) / (kRowHeight * 6), 1e-4f);
    EXPECT_GT(bar_->value(), 0.1f);
    list->ClearAllItem();
    EXPECT_FALSE(bar_->gameObject()->activeSelf());
    EXPECT_TRUE(list->Items().empty());
    EXPECT_TRUE(list->Datas().empty());
    Frames(2);
    EXPECT_EQ(list->GetComponentsInChildren<ListTestRow>(true).size(), 1u) << "only the template is left";
}

TEST_F(EndlessListTest, RemovingEntries) {
    auto* list = MakeRowList();
    Fill(list, 20);
    list->nowInertia = 900;
    Frames(10);
    float scrolled = Offset(list);
    ASSERT_GT(scrolled, 100);

    list->RemoveData(-1);
    list->RemoveData(20);
    EXPECT_EQ(list->Datas().size(), 20u) << "an index out of range changes nothing";
    EXPECT_FLOAT_EQ(Offset(list), scrolled);

    // More entries than rows: all rows stay and the list is back at its top.
    auto removed = list->Datas()[3];
    list->RemoveData(3);
    ASSERT_EQ(list->Datas().size(), 19u);
    EXPECT_EQ(std::find(list->Datas().begin(), list->Datas().end(), removed), list->Datas().end());
    ASSERT_EQ(list->Items().size(), 7u);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(list->Items()[i]->DataIndex(), i);
        EXPECT_EQ(list->Items()[i]->Data(), list->Datas()[i]);
        EXPECT_FLOAT_EQ(list->Items()[i]->PosY(), -100.0f * i);
    }

    // Fewer entries than rows: the surplus rows go from the scene and from the rows, and the
    // list keeps scrolling on the rows that are left.
    auto* small = MakeRowList();
    Fill(small, 7);
    auto* lastRow = small->Items().back().get();
    Ref<GameObject> lastObject(lastRow->gameObject());
    auto third = small->Datas()[3];
    small->RemoveData(2);
    ASSERT_EQ(small->Items().size(), 6u);
    for (int j = 0; j < 6; ++j) {
        EXPECT_EQ(small->Items()[j]->DataIndex(), j);
        EXPECT_EQ(small->Items()[j]->Data(), small->Datas()[j]);
    }
    EXPECT_EQ(small->Items()[2]->Data(), third);
    Frames(1);
    EXPECT_FALSE(lastObject) << "the surplus row is destroyed";
    small->RemoveData(0);
    small->RemoveData(0);
    EXPECT_EQ(small->Items().size(), 4u);
    small->nowInertia = -600;
    Frames(40);
    for (auto& r : small->Items()) EXPECT_TRUE(r) << "every row the list keeps is alive";
    EXPECT_GE(Offset(small), -EndlessList::kReboundCheckDis);
}

TEST_F(EndlessListTest, AThreeColumnGridKeepsFifteenCellsAndScrollsByWholeRows) {
    auto* grid = MakeList<SquareEndlessList, ListTestCell>({180, kRowHeight}, 4, true);
    EXPECT_EQ(grid->onePageVerticalCount, 4);
    EXPECT_FLOAT_EQ(grid->itemWidth, 180);
    EXPECT_FLOAT_EQ(grid->viewportHeight, 400);
    for (int i = 0; i < 15; ++i) {
        entries_.push_back(std::make_shared<Entry>(i));
        grid->AddData(entries_.back());
    }
    ASSERT_EQ(grid->Items().size(), 15u);
    for (int k = 0; k < 15; ++k) {
        auto* cell = grid->Items()[k].get();
        EXPECT_EQ(cell->DataIndex(), k);
        EXPECT_EQ(cell->RectTransform()->anchoredPosition(), Vector2(180.0f * (k % 3), -100.0f * (k / 3)));
    }
    EXPECT_TRUE(bar_->gameObject()->activeSelf()) << "15 entries are more than the 12 of a page";
    for (int i = 15; i < 100; ++i) {
        entries_.push_back(std::make_shared<Entry>(i));
        grid->AddData(entries_.back());
    }
    EXPECT_EQ(grid->Items().size(), 15u) << "the 16th entry makes no cell";
    EXPECT_NEAR(bar_->size(), 0.1f, 1e-5f);
    Frames(1);

    // To the end: 100 entries are 34 rows, the last one holding entry 99 alone.
    for (int i = 0; i < 8; ++i) {
        Play("drag 375 900 375 450 0.3");
        StepChecked(grid, 40, 3, 180);
        ASSERT_FALSE(HasFatalFailure());
    }
    StepChecked(grid, 200, 3, 180);
    ASSERT_FALSE(HasFatalFailure());
    float end = 30 * kRowHeight;
    EXPECT_GT(Offset(grid, 3), end + 5);
    EXPECT_LE(Offset(grid, 3), end + EndlessList::kReboundCheckDis);
    std::set<int> shown;
    for (auto& c : grid->Items()) shown.insert(c->DataIndex());
    EXPECT_TRUE(shown.count(99));
    EXPECT_NEAR(grid->nowDis, Offset(grid, 3), 0.05f);
    EXPECT_FLOAT_EQ(bar_->value(), 1) << "rows of data less the page: 30 rows";

    // Halfway back the bar reads the share of the 30 rows.
    grid->nowInertia = -1400;
    Frames(60);
    EXPECT_NEAR(bar_->value(), Offset(grid, 3) / (30 * kRowHeight), 1e-4f);
    StepChecked(grid, 1, 3, 180);

    // Small grids: the scrollbar rule counts the cells of a page, H x V.
    auto* small = MakeList<SquareEndlessList, ListTestCell>({180, kRowHeight}, 4, true);
    for (int i = 0; i < 12; ++i) small->AddData(std::make_shared<Entry>(i));
    small->ResetAllItemPosAndData();
    EXPECT_FALSE(bar_->gameObject()->activeSelf());
    EXPECT_EQ(small->Items().size(), 12u);
    small->AddData(std::make_shared<Entry>(12));
    EXPECT_FALSE(bar_->gameObject()->activeSelf()) << "cells are only added until the grid is full";
    small->ResetAllItemPosAndData();
    EXPECT_TRUE(bar_->gameObject()->activeSelf());
    EXPECT_NEAR(bar_->size(), 1 - 13 / 30.0f, 1e-5f);
}

}  // namespace
