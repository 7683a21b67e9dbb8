#include "engine/core/FastCast.h"
#include "engine/core/GameObject.h"
#include "support/HeadlessTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

using namespace engine;

namespace {

struct Base {
    virtual ~Base() = default;
};
struct Derived : Base {};
struct MoreDerived : Derived {};
struct Other : Base {};  // unrelated to Derived
// A side base behind another one with data, so the cast moves the pointer.
struct Side {
    virtual ~Side() = default;
    int side = 7;
};
struct Padded : Base {
    double pad[3] = {};
};
struct WithSide : Padded, Side {};

// Every question asked twice, in an order that lets a cache keyed by the wrong thing
// answer one type's question with another's.
TEST(FastCastTest, AnswersAsDynamicCastDoesOnFirstAndRememberedAsk) {
    Derived d;
    MoreDerived md;
    Other o;
    WithSide ws;
    Base b;
    const std::vector<std::pair<Base*, bool>> askDerived = {
        {&d, true}, {&o, false}, {&md, true}, {&b, false}, {&ws, false}};
    for (int round = 0; round < 2; ++round)
        for (auto [p, isDerived] : askDerived) {
            SCOPED_TRACE(testing::Message() << "round " << round << ", " << typeid(*p).name());
            EXPECT_EQ(FastCast<Derived>(p), dynamic_cast<Derived*>(p));
            EXPECT_EQ(FastCast<Derived>(p) != nullptr, isDerived);
            // The same objects asked for the unrelated sibling type.
            EXPECT_EQ(FastCast<Other>(p), dynamic_cast<Other*>(p));
            EXPECT_EQ(FastCast<const Derived>(static_cast<const Base*>(p)), dynamic_cast<const Derived*>(p));
        }
    EXPECT_EQ(FastCast<Derived>(static_cast<Base*>(nullptr)), nullptr);
    EXPECT_EQ(FastCast<Base>(&md), static_cast<Base*>(&md));  // up the tree: no lookup
}

TEST(FastCastTest, SideBaseIsFoundAtItsOwnPlaceInEveryObject) {
    // The remembered answer is where the side base sits, not the first object's address.
    std::vector<std::unique_ptr<WithSide>> objects;
    for (int i = 0; i < 4; ++i) objects.push_back(std::make_unique<WithSide>());
    objects[2]->side = 42;
    for (auto& w : objects) {
        Base* p = w.get();
        Side* s = FastCast<Side>(p);
        ASSERT_EQ(s, static_cast<Side*>(w.get()));
        EXPECT_NE(static_cast<void*>(s), static_cast<void*>(p));
    }
    EXPECT_EQ(FastCast<Side>(static_cast<Base*>(objects[2].get()))->side, 42);
    Derived d;
    EXPECT_EQ(FastCast<Side>(static_cast<Base*>(&d)), nullptr);
}

// More dynamic types than the remembered slots: the ones past them are still answered.
struct Marker {
    virtual ~Marker() = default;
};
template <int N>
struct Many : Base {};
template <int N>
struct ManyMarked : Base, Marker {};

template <int... N>
void CheckMany(std::integer_sequence<int, N...>) {
    std::vector<std::unique_ptr<Base>> all;
    (all.push_back(std::make_unique<Many<N>>()), ...);
    (all.push_back(std::make_unique<ManyMarked<N>>()), ...);
    for (int round = 0; round < 2; ++round)
        for (auto& p : all) {
            EXPECT_EQ(FastCast<Marker>(p.get()), dynamic_cast<Marker*>(p.get())) << typeid(*p).name();
            EXPECT_EQ(FastCast<Many<0>>(p.get()), dynamic_cast<Many<0>*>(p.get())) << typeid(*p).name();
        }
}

TEST(FastCastTest, MoreTypesThanSlotsStillAnswerRight) { CheckMany(std::make_integer_sequence<int, 40>{}); }

class Red : public Behaviour {};
class Blue : public Behaviour {};
class DarkRed : public Red {};

class FastCastLookupTest : public HeadlessTest {};

TEST_F(FastCastLookupTest, ComponentLookupsTellUnrelatedAndDerivedTypesApart) {
    GameObject* a = GameObject::Create("a");
    Blue* blue = a->AddComponent<Blue>();
    DarkRed* dark = a->AddComponent<DarkRed>();
    GameObject* b = GameObject::Create("b");
    Red* red = b->AddComponent<Red>();
    b->transform()->SetParent(a->transform(), false);
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(a->GetComponent<Blue>(), blue);
        EXPECT_EQ(a->GetComponent<Red>(), dark) << "a derived component answers for its base";
        EXPECT_EQ(a->GetComponent<DarkRed>(), dark);
        EXPECT_EQ(b->GetComponent<Blue>(), nullptr);
        EXPECT_EQ(b->GetComponent<DarkRed>(), nullptr) << "a base component is not the derived one";
        EXPECT_EQ(b->GetComponent<Red>(), red);
        EXPECT_EQ(a->GetComponentsInChildren<Red>(), (std::vector<Red*>{dark, red}));
        EXPECT_EQ(b->GetComponentInParent<Blue>(), blue);
    }
}

}  // namespace
