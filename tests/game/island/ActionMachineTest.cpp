// The action machines: how a machine starts, changes and ends its states, and the timed
// sequences each kind of character runs on the virtual clock with a fixed seed.
#include "engine/core/Log.h"
#include "game/island/ActionStateBase.h"
#include "game/island/AniController.h"
#include "game/island/CatActionData.h"
#include "game/island/CharaActionData.h"
#include "tests/game/island/CharaFixture.h"

#include <map>
#include <set>

namespace {

using engine::Vector3;

// --- the machinery, with states that count their calls ------------------------------------

struct Calls {
    int init = 0, enter = 0, quit = 0, made = 0;
    std::vector<bool> initHadParameter;
};
Calls g_calls;

class CountingState : public ActionStateBase {
public:
    CountingState(ActionState s, ActionMachine* m) : ActionStateBase(s, m) { ++g_calls.made; }
    float timer = 0;
    void Init(Para p) override {
        ++g_calls.init;
        g_calls.initHadParameter.push_back(p != nullptr);
        ActionStateBase::Init(std::move(p));
    }
    void Enter() override {
        ++g_calls.enter;
        timer = 1.0f;
    }
    void Update() override { CountDown(timer); }
    Para Quit() override {
        ++g_calls.quit;
        return ActionStateBase::Quit();
    }
    // Idle goes to a move after its second; a move stays.
    ActionState IsCanTransform() override {
        return State == ActionState::PlayerIdle && timer <= 0 ? ActionState::PlayerMove : State;
    }
};

class CountingMachine : public ActionMachine {
public:
    using ActionMachine::ActionMachine;
    std::unique_ptr<ActionStateBase> GetNewState(ActionState s) override {
        if (s == ActionState::PlayerIdle || s == ActionState::PlayerMove) return std::make_unique<CountingState>(s, this);
        return nullptr;
    }
};

class ActionMachineTest : public CharaFixture {
protected:
    Character* Bare() {
        engine::GameObject* go = engine::GameObject::Create("chara");
        go->AddComponent<engine::NavAgent>();
        auto* c = go->AddComponent<Character>();
        c->AData = std::make_shared<CharaActionData>();
        c->Init(-1, Vector3(0), true);
        return c;
    }
};

TEST_F(ActionMachineTest, StartChangeAndEnd) {
    g_calls = {};
    Character* c = Bare();
    auto m = ActionMachine::Create<CountingMachine>(c, ActionState::PlayerIdle);
    // Built, started once without a parameter, before any frame.
    EXPECT_EQ(g_calls.made, 1);
    EXPECT_EQ(g_calls.init, 1);
    EXPECT_EQ(g_calls.enter, 1);
    EXPECT_EQ(g_calls.initHadParameter, std::vector<bool>{false});

    // The state decides its own exit after its step; the next one gets the old one's
    // parameter.
    ActionStateBase* idle = m->NowState();
    for (int i = 0; i < 29; ++i) {
        Frames(1);
        m->AMUpdate();
    }
    EXPECT_EQ(m->NowState(), idle);
    Frames(2);
    m->AMUpdate();
    m->AMUpdate();
    ASSERT_EQ(m->NowState()->State, ActionState::PlayerMove);
    EXPECT_EQ(g_calls.quit, 1);
    EXPECT_EQ(g_calls.initHadParameter.back(), true);
    EXPECT_EQ(m->NowState()->lastStatePara->LastState, ActionState::PlayerIdle);

    // Asking for the running kind quits it and starts a fresh one with fresh timers.
    ActionStateBase* move = m->NowState();
    static_cast<CountingState*>(move)->timer = 0.25f;
    m->ChangeState(ActionState::PlayerMove);
    EXPECT_NE(m->NowState(), move);
    EXPECT_EQ(g_calls.quit, 2);
    EXPECT_FLOAT_EQ(static_cast<CountingState*>(m->NowState())->timer, 1.0f);

    // A state this machine cannot build is an error and changes nothing.
    std::vector<std::string> errors;
    const int sink = engine::Log::AddSink([&](engine::LogLevel l, std::string_view t) {
        if (l == engine::LogLevel::Error) errors.emplace_back(t);
    });
    ActionStateBase* before = m->NowState();
    m->ChangeState(ActionState::CatSleep);
    engine::Log::RemoveSink(sink);
    EXPECT_EQ(m->NowState(), before);
    EXPECT_EQ(g_calls.quit, 2);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "ActionMachine -> ChangeState() : not exist state name  is CatSleep");

    // The character's deletion quits the state once; the machine then stays empty.
    c->Delete();
    EXPECT_EQ(g_calls.quit, 3);
    EXPECT_EQ(m->NowState(), nullptr);
    m->AMUpdate();
    m->ChangeState(ActionState::PlayerIdle);
    EXPECT_EQ(g_calls.quit, 3);
    EXPECT_EQ(m->NowState(), nullptr);
    Frames(1);
    m.reset();  // the character is gone by now; the machine lets go of it quietly
}

TEST_F(ActionMachineTest, TheTimingRecords) {
    BuildCharas(3, {{6}, {5}});
    const CharaActionData& p = *manager->GetCharaActionData();
    EXPECT_EQ(std::make_pair(p.Idle_time.Min, p.Idle_time.Max), std::make_pair(4.0f, 5.0f));
    EXPECT_EQ(std::make_pair(p.Move_speed.Min, p.Move_speed.Max), std::make_pair(0.4f, 0.55f));
    EXPECT_FLOAT_EQ(p.StandUp_AniTime, 0.9f);
    EXPECT_FLOAT_EQ(p.WakeUp_AniTime, 1.4f);
    const CatActionData& cat = *manager->GetCatActionData(6);
    const CatActionData& kitten = *manager->GetCatActionData(5);
    EXPECT_EQ(cat.CharaID, 6);
    EXPECT_EQ(std::make_pair(cat.Move_speed.Min, cat.Move_speed.Max), std::make_pair(0.4f, 0.6f));
    EXPECT_FLOAT_EQ(cat.Angular_speed, 1900);
    EXPECT_EQ(std::make_pair(kitten.Move_speed.Min, kitten.Move_speed.Max), std::make_pair(0.3f, 0.3f));
    EXPECT_FLOAT_EQ(kitten.Angular_speed, 4000);
    // One record per master row, in table order; an unknown cat gets the first.
    EXPECT_EQ(manager->catActionDatas.size(), DM()->GetDataList<MasterCharacter>()->size());
    EXPECT_EQ(manager->GetCatActionData(4242), manager->catActionDatas.front());
    // Draws cover the range, ends included, and stay inside it.
    BaseActionData::DataValue v(4, 5);
    float lo = 10, hi = 0;
    for (int i = 0; i < 4000; ++i) {
        const float x = v.Get();
        lo = std::min(lo, x);
        hi = std::max(hi, x);
    }
    EXPECT_GE(lo, 4.0f);
    EXPECT_LE(hi, 5.0f);
    EXPECT_LT(lo, 4.01f);
    EXPECT_GT(hi, 4.99f);
}

// --- the timed sequences ------------------------------------------------------------------

class ActionSequenceTest : public ActionMachineTest {
protected:
    static constexpr float kFrame = 1.0f / 30 + 1e-3f;

    struct Run {
        float seconds = 0;
        AniController::Clip firstClip{}, lastClip{};
        ActionState next{};
    };
    // Starts a state on a character and runs it to its end.
    Run RunState(Character* c, ActionState s, float limit = 12) {
        MachineOf(c)->ChangeState(s);
        Run r;
        r.firstClip = c->AniController->NowClip;
        int frames = 0;
        while (StateOf(c) == s && frames < limit * 30) {
            r.lastClip = c->AniController->NowClip;
            Frames(1);
            ++frames;
        }
        r.seconds = frames / 30.0f;
        r.next = StateOf(c);
        return r;
    }
    // The state of every character (in placing order; the depth sort reorders the
    // manager's list), every half second.
    std::vector<int> Timeline(float seconds) {
        std::vector<engine::Ref<Character>> placed(manager->AllChara.begin(), manager->AllChara.end());
        std::vector<int> out;
        for (int i = 0; i < seconds * 2; ++i) {
            Frames(15);
            for (auto& c : placed) out.push_back(static_cast<int>(StateOf(c.get())));
        }
        return out;
    }
};

TEST_F(ActionSequenceTest, EachPlayerActionRunsItsTimeAndClips) {
    using C = AniController::Clip;
    BuildCharas(3, {});
    Character* a = Avatar();
    const std::vector<ActionState> actions = {ActionState::PlayerMove, ActionState::PlayerNap, ActionState::PlayerReading,
                                              ActionState::PlayerSing, ActionState::PlayerSit};
    struct Row {
        ActionState state;
        float min, max;  // seconds
        C first, last;
    };
    for (const Row& r : {Row{ActionState::PlayerIdle, 4, 5, C::Idle, C::Idle},
                         Row{ActionState::PlayerNap, 5.4f, 6.4f, C::Liedown, C::Wakeup},
                         Row{ActionState::PlayerSit, 4.9f, 5.9f, C::Sitdown, C::Standup},
                         Row{ActionState::PlayerSing, 4, 5, C::Singing, C::Singing},
                         Row{ActionState::PlayerReading, 4, 5, C::Reading, C::Reading}}) {
        SCOPED_TRACE(ActionStateName(r.state));
        a->SetPos(a->AreaCenter());
        const Run run = RunState(a, r.state);
        EXPECT_GE(run.seconds, r.min - kFrame);
        EXPECT_LE(run.seconds, r.max + kFrame);
        EXPECT_EQ(run.firstClip, r.first);
        EXPECT_EQ(run.lastClip, r.last);
        if (r.state == ActionState::PlayerIdle)
            EXPECT_NE(std::find(actions.begin(), actions.end(), run.next), actions.end());
        else
            EXPECT_EQ(run.next, ActionState::PlayerIdle);
    }
    // A wander ends where it stops, half a second at the least, near the area's centre.
    const Run walk = RunState(a, ActionState::PlayerMove);
    EXPECT_GE(walk.seconds, 0.5f - kFrame);
    EXPECT_EQ(walk.next, ActionState::PlayerIdle);
    const Vector3 d = a->Position() - a->AreaCenter();
    EXPECT_LT(std::hypot(d.x, d.z), 2.6f);
}

TEST_F(ActionSequenceTest, EachCatActionRunsItsTimeAndClips) {
    using C = AniController::Clip;
    BuildCharas(3, {{6}});
    Avatar()->IsPauseUpdate = true;  // nobody to bump into
    Avatar()->SetPos(Avatar()->AreaCenter() + Vector3(-3, 0, 0));
    Character* cat = Chara(6);
    const std::vector<ActionState> actions = {ActionState::CatEat, ActionState::CatMove, ActionState::CatSitdown,
                                              ActionState::CatSleep};
    struct Row {
        ActionState state;
        float min, max;
        C first, last;
    };
    for (const Row& r : {Row{ActionState::CatIdle, 4, 5, C::Cat_ldle, C::Cat_ldle},
                         Row{ActionState::CatEat, 4, 5, C::Cat_Eating, C::Cat_Eating},
                         Row{ActionState::CatSitdown, 5, 6, C::Cat_Sitdown, C::Cat_Standup},
                         Row{ActionState::CatSleep, 5, 6, C::Cat_Liedown, C::Cat_Wakeup}}) {
        SCOPED_TRACE(ActionStateName(r.state));
        cat->SetPos(cat->AreaCenter());
        const Run run = RunState(cat, r.state);
        EXPECT_GE(run.seconds, r.min - kFrame);
        EXPECT_LE(run.seconds, r.max + kFrame);
        EXPECT_EQ(run.firstClip, r.first);
        EXPECT_EQ(run.lastClip, r.last);
        if (r.state == ActionState::CatIdle)
            EXPECT_NE(std::find(actions.begin(), actions.end(), run.next), actions.end());
        else
            EXPECT_EQ(run.next, ActionState::CatIdle);
    }
    const Run walk = RunState(cat, ActionState::CatMove);
    EXPECT_GE(walk.seconds, 0.5f - kFrame);
    EXPECT_LE(walk.seconds, 5 + kFrame);
    EXPECT_EQ(walk.next, ActionState::CatIdle);
}

TEST_F(ActionSequenceTest, IdleAlternatesWithActionsAndTheSameSeedRepeatsTheIsland) {
    auto run = [this] {
        BuildCharas(20, {{6}, {3}, {5}}, 0, 11);
        return Timeline(40);
    };
    const auto first = run();
    // Every character is idle between any two actions: an action never follows an action
    // of another kind without an idle in between.
    const size_t n = manager->AllChara.size();
    for (size_t c = 0; c < n; ++c) {
        std::vector<int> seq;
        for (size_t i = c; i < first.size(); i += n)
            if (seq.empty() || seq.back() != first[i]) seq.push_back(first[i]);
        for (size_t i = 0; i + 1 < seq.size(); ++i) {
            const bool idle = seq[i] == static_cast<int>(ActionState::PlayerIdle) || seq[i] == static_cast<int>(ActionState::CatIdle);
            const bool nextIdle =
                seq[i + 1] == static_cast<int>(ActionState::PlayerIdle) || seq[i + 1] == static_cast<int>(ActionState::CatIdle);
            const bool move = seq[i] == static_cast<int>(ActionState::CatMove) || seq[i + 1] == static_cast<int>(ActionState::CatMove);
            // (A cat can be pushed from any state into a walk.)
            EXPECT_TRUE(idle || nextIdle || move) << "character " << c << " step " << i;
        }
    }
    StopEngine();
    StartEngine(1.0f / 30);
    ASSERT_TRUE(DM()->LoadMasterData());
    EXPECT_EQ(run(), first);
}

TEST_F(ActionSequenceTest, AKittenOnlyIdlesAndWalks) {
    BuildCharas(3, {{5}});
    Avatar()->IsPauseUpdate = true;
    Character* kitten = Chara(5);
    ASSERT_NE(kitten, nullptr);
    std::vector<ActionState> seq{StateOf(kitten)};
    for (int i = 0; i < 30 * 40; ++i) {
        Frames(1);
        if (StateOf(kitten) != seq.back()) seq.push_back(StateOf(kitten));
    }
    ASSERT_GT(seq.size(), 6u);
    for (size_t i = 0; i < seq.size(); ++i)
        EXPECT_TRUE(seq[i] == ActionState::CatIdle || seq[i] == ActionState::CatMove) << i;
    EXPECT_FLOAT_EQ(kitten->agent->speed, 0.3f);
}

}  // namespace
