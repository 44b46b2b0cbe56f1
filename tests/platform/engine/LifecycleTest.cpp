// Component lifecycle order, activation, destruction and weak references.
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"

namespace {

// Runs small scenes frame by frame and compares the order of component callbacks with an expected
// list. Recorder components append "id.Callback" to this list, which outlives a single test, so
// the fixture empties it at the start and many tests empty it again once their setup is done.
// LoadScene provides the scene, and Frames advances it, which is when Start, Update, delayed calls
// and pending destruction take place.
std::vector<std::string> calls;

// The id is read when a callback runs. On an active object Awake and OnEnable run inside
// AddComponent, before the caller can assign an id, so they are listed under "r" and later
// callbacks under the new id.
class Recorder : public engine::Component {
public:
    std::string id = "r";
    void Awake() override { calls.push_back(id + ".Awake"); }
    void OnEnable() override { calls.push_back(id + ".OnEnable"); }
    void Start() override { calls.push_back(id + ".Start"); }
    void Update() override { calls.push_back(id + ".Update"); }
    void OnDisable() override { calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(id + ".OnDestroy"); }
};

class Thrower : public engine::Component {
public:
    int updates = 0;
    void Update() override {
        // Counted before the throw, so the number shows how often the engine entered the callback.
        ++updates;
        throw std::runtime_error("boom");
    }
};

class LifecycleTest : public EngineFixture {
protected:
    // googletest builds a new fixture for each test, so this drops what the previous test
    // recorded.
    LifecycleTest() { calls.clear(); }
};

TEST_F(LifecycleTest, AddedToActiveObjectWakesAtOnceAndStartsBeforeFirstUpdate) {
    engine::Scene& scene = LoadScene("s", [](engine::Scene&) {});
    auto& object = scene.CreateObject("a");
    object.AddComponent<Recorder>();
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    Frames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.Update"}));
}

// Objects without per-frame work drop out of the frame's passes; whatever gives them work brings them back
// in their place, so updates keep the order the objects were made in.
TEST_F(LifecycleTest, IdleObjectsComeBackInOrderWhenTheyGainWork) {
    engine::Scene& scene = LoadScene("s", [](engine::Scene&) {});
    auto& first = scene.CreateObject("first");
    auto& idle = scene.CreateObject("idle");
    auto& last = scene.CreateObject("last");
    first.AddComponent<Recorder>().id = "a";
    // A plain component overrides no callback, so its object has no work in a frame. The reference
    // is kept to give it a delayed call later.
    auto& quiet = idle.AddComponent<engine::Component>();
    last.AddComponent<Recorder>().id = "c";
    // Gets the first Start calls over with, so they do not show up in the lists below.
    Frames(3);
    calls.clear();

    idle.AddComponent<Recorder>().id = "b";
    Frames(1);
    // "b" was added last, yet it updates between "a" and "c", because its object was made between
    // theirs.
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "b.Start", "a.Update", "b.Update", "c.Update"}));

    calls.clear();
    int delayed = 0;
    // The call bumps a counter instead of writing to the shared list, so the list below still
    // holds nothing but updates.
    quiet.Invoke([&] { ++delayed; }, 0.0f);
    Frames(1);
    EXPECT_EQ(delayed, 1) << "a delayed call on an object with nothing else to do still runs";
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Update", "b.Update", "c.Update"}));
}

// Work gained by components of objects the passes already visit (a delayed call, a routine, a new
// component) runs in the order the components were made, whatever order it was gained in.
TEST_F(LifecycleTest, WorkGainedByListedObjectsRunsInTheOrderItsComponentsWereMade) {
    engine::Scene& scene = LoadScene("s", [](engine::Scene&) {});
    std::vector<engine::Component*> quiet;
    for (const char* id : {"a", "b", "c"}) {
        auto& object = scene.CreateObject(id);
        object.AddComponent<Recorder>().id = id;
        // Stored in creation order, so the index 0 to 2 is also the place each delayed call should
        // take.
        quiet.push_back(&object.AddComponent<engine::Component>());
    }
    Frames(2);
    calls.clear();

    // Queued as 2, 1, 0 but expected as late0, late1, late2, so the order of the Invoke calls
    // cannot be what decides.
    for (int i = 2; i >= 0; --i) {
        quiet[static_cast<size_t>(i)]->Invoke([i] { calls.push_back("late" + std::to_string(i)); }, 0.0f);
    }
    // This is the newest component of all, yet "b2" must update before "c": the place of its
    // object counts first, then its place within the object.
    quiet[1]->gameObject().AddComponent<Recorder>().id = "b2";
    Frames(1);
    // The delayed calls come after the updates of every object, not directly after those of their
    // own.
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "b2.Start", "a.Update", "b.Update", "b2.Update", "c.Update",
                                               "late0", "late1", "late2"}));
}

// Switched off or out of play for long, past the sweeps that leave idle work out of the frame's passes,
// components come back to them when switched on again, in the order they were made; one switched off
// before its first frame starts then.
TEST_F(LifecycleTest, LongSwitchedOffComponentsComeBackInOrderWhenSwitchedOn) {
    engine::Scene& scene = LoadScene("s", [](engine::Scene&) {});
    auto& first = scene.CreateObject("first");
    auto& middle = scene.CreateObject("middle");
    auto& last = scene.CreateObject("last");
    auto& a = first.AddComponent<Recorder>();
    a.id = "a";
    middle.AddComponent<Recorder>().id = "b";
    auto& c = last.AddComponent<Recorder>();
    c.id = "c";
    // Awake and OnEnable have already run inside AddComponent, but no frame has passed, so Start
    // is still owed.
    c.enabled(false);
    Frames(1);
    // One is switched off by its component and the other by its object, so both ways out of the
    // passes are covered.
    a.enabled(false);
    middle.SetActive(false);
    // Twice the interval, so a whole one goes by wherever the count stood when the components were
    // switched off.
    Frames(2 * engine::Scene::kFramesBetweenIdleSweeps);
    calls.clear();

    // Switched on in the order c, b, a. OnEnable follows that order at once, while the updates
    // return to a, b, c. Only "c" gets a Start, because the others had theirs in the first frame.
    c.enabled(true);
    middle.SetActive(true);
    a.enabled(true);
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"c.OnEnable", "b.OnEnable", "a.OnEnable", "c.Start", "a.Update", "b.Update", "c.Update"}));
}

TEST_F(LifecycleTest, SceneRecipeSetsFieldsBeforeAwake) {
    std::string seenInAwake;
    class Reader : public engine::Component {
    public:
        std::string* out = nullptr;
        std::string value;
        // Dereferences out without a check, so the recipe has to set it before Awake runs.
        void Awake() override { *out = value; }
    };
    // While a scene is being built, Awake waits until the recipe has returned. In a running scene
    // AddComponent would call it at once, before either field was set.
    LoadScene("s", [&](engine::Scene& scene) {
        auto& reader = scene.CreateObject("a").AddComponent<Reader>();
        reader.out = &seenInAwake;
        reader.value = "set by the recipe";
    });
    EXPECT_EQ(seenInAwake, "set by the recipe");
}

TEST_F(LifecycleTest, DeactivatingParentDisablesChildrenAndInactiveObjectsWakeLater) {
    engine::Scene& scene = LoadScene("s", [](engine::Scene&) {});
    auto& parent = scene.CreateObject("parent");
    auto& child = scene.CreateObject("child", parent);
    child.AddComponent<Recorder>().id = "child";
    auto& hidden = scene.CreateObject("hidden");
    // Switched off before the component is added, so Awake does not run at that point and is first
    // seen, under the id "hidden", when the object is switched on.
    hidden.SetActive(false);
    hidden.AddComponent<Recorder>().id = "hidden";
    calls.clear();

    // The child is not switched off itself; it loses its active state through its parent, and
    // OnDisable runs at once, without a frame.
    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_EQ(calls, (std::vector<std::string>{"child.OnDisable"}));
    Frames(1);
    EXPECT_EQ(calls.size(), 1u) << "an inactive object gets no Update";

    calls.clear();
    hidden.SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"hidden.Awake", "hidden.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyRunsDisableAndDestroyAtFrameEndAndEmptiesReferences) {
    engine::Scene& scene = LoadScene("s", [](engine::Scene&) {});
    auto& parent = scene.CreateObject("parent");
    auto& child = scene.CreateObject("child", parent);
    auto& recorder = child.AddComponent<Recorder>();
    // These references do not keep their targets alive: they test true while the target exists and
    // false once it is destroyed.
    engine::Ref<engine::GameObject> parentRef(parent);
    engine::Ref<Recorder> recorderRef(recorder);
    Frames(1);
    calls.clear();

    scene.Destroy(parent);
    EXPECT_TRUE(parentRef) << "destruction happens at the end of the frame";
    Frames(1);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(recorderRef);
    // Only the parent was passed to Destroy, so this list shows that its children and their
    // components go with it.
    EXPECT_EQ(calls, (std::vector<std::string>{"r.OnDisable", "r.OnDestroy"}));
    EXPECT_EQ(scene.Find("child"), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsInGameTime) {
    engine::Scene& scene = LoadScene("s", [](engine::Scene&) {});
    engine::Ref<engine::GameObject> popup(scene.CreateObject("popup"));
    scene.Destroy(*popup, 2.0f);
    engine::Time::timeScale(0);
    // If the delay ran in real frames, 300 of them would use up the two seconds more than once at
    // 60 frames a second.
    Frames(300);
    EXPECT_TRUE(popup) << "a paused game does not advance the delay";
    engine::Time::timeScale(1);
    // Two seconds at 60 frames a second are 120 frames. The object must outlive 119 and be gone by
    // 121, which leaves a frame on either side for rounding in the summed time.
    Frames(119);
    EXPECT_TRUE(popup);
    Frames(2);
    EXPECT_FALSE(popup);
}

TEST_F(LifecycleTest, TemplatesInstantiateAtPositionAndWakeWhenComplete) {
    LoadScene("s", [](engine::Scene&) {});
    const engine::Template recipe{"crate", [](engine::Scene& scene) -> engine::GameObject& {
                                      auto& root = scene.CreateObject("crate");
                                      scene.CreateObject("lid", root).AddComponent<Recorder>().id = "lid";
                                      return root;
                                  }};
    engine::GameObject* copy = engine::Instantiate(recipe, {1, 2, 3}, engine::Quat(1, 0, 0, 0));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().position(), engine::Vec3(1, 2, 3));
    // The recipe gives the lid no position of its own, so it sits exactly where the root was
    // placed.
    EXPECT_EQ(copy->transform().Find("lid")->position(), engine::Vec3(1, 2, 3));
    // Listed under "lid" and not "r", so the callbacks waited until the recipe had finished and
    // the id was set.
    EXPECT_EQ(calls, (std::vector<std::string>{"lid.Awake", "lid.OnEnable"}));
    // An empty template gives null and a log line instead of an exception, so callers have to
    // check the result.
    EXPECT_EQ(engine::Instantiate(engine::Template{}, {}, {}), nullptr);
    EXPECT_TRUE(Logged("The object you want to instantiate is null."));
}

TEST_F(LifecycleTest, ExceptionInCallbackIsLoggedOnceAndFrameGoesOn) {
    engine::Scene& scene = LoadScene("s", [](engine::Scene&) {});
    // Made before the good object, so the exception strikes before that one has had its turn in
    // the frame.
    auto& thrower = scene.CreateObject("bad").AddComponent<Thrower>();
    scene.CreateObject("good").AddComponent<Recorder>();
    calls.clear();
    Frames(2);
    // Two frames give two calls, so a component that throws is neither switched off nor skipped
    // afterwards.
    EXPECT_EQ(thrower.updates, 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Start", "r.Update", "r.Update"}));
    EXPECT_TRUE(Logged("Exception in Thrower.Update on 'bad': boom"));
}

TEST_F(LifecycleTest, FindByPathMatchesAncestorsInOrder) {
    engine::Scene& scene = LoadScene("s", [](engine::Scene& s) {
        auto& canvas = s.CreateObject("Canvas");
        auto& tab = s.CreateObject("WeaponsTab", canvas);
        auto& card = s.CreateObject("Card", tab);
        s.CreateObject("TxtName", card);
        // A second object of the same name outside the tab. A search that compared only the last
        // part of the path could return this one.
        s.CreateObject("TxtName", canvas);
    });
    // The path leaves out "Card", so its parts need not be direct parents, only ancestors in this
    // order.
    auto* nested = scene.Find("WeaponsTab/TxtName");
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->transform().parent()->gameObject().name(), "Card");
    EXPECT_EQ(scene.Find("Canvas/WeaponsTab/Card/TxtName"), nested);
    EXPECT_EQ(scene.Find("Card/WeaponsTab/TxtName"), nullptr) << "ancestors must come in order";
}

// Kinds are looked for every frame and the answers kept between frames: each answer follows what came and
// went since, subclasses included, in the order the objects were made.
TEST_F(LifecycleTest, FindingAKindFollowsComponentsThatComeAndGo) {
    engine::Scene& scene = LoadScene("s", [](engine::Scene&) {});
    const auto ids = [&scene](bool includeInactive = false) {
        std::vector<std::string> found;
        for (const Recorder* recorder : scene.FindObjectsOfType<Recorder>(includeInactive)) found.push_back(recorder->id);
        return found;
    };
    using Ids = std::vector<std::string>;
    auto& first = scene.CreateObject("first");
    auto& second = scene.CreateObject("second");
    second.AddComponent<Recorder>().id = "b";
    EXPECT_EQ(ids(), Ids{"b"});
    // Made after the recorder "b" but on an older object, so it must be listed first: the age of
    // the object decides.
    auto& added = first.AddComponent<Recorder>();
    added.id = "a";
    EXPECT_EQ(ids(), (Ids{"a", "b"}));
    EXPECT_EQ(scene.FindObjectOfType<Recorder>()->id, "a");
    // Asking for the base class finds both recorders, since subclasses count as matches.
    EXPECT_EQ(scene.FindObjectsOfType<engine::Component>().size(), 2u);

    second.SetActive(false);
    EXPECT_EQ(ids(), Ids{"a"});
    EXPECT_EQ(ids(true), (Ids{"a", "b"}));
    second.SetActive(true);

    // Destroys just the component; its object stays in the scene.
    scene.Destroy(added);
    Frames(1);
    EXPECT_EQ(ids(), Ids{"b"});
    scene.Destroy(second);
    // Gone from searches at once, before the frame ends, even when inactive objects are included.
    EXPECT_EQ(ids(true), Ids{}) << "an object marked for destruction is not found";
    Frames(1);
    EXPECT_EQ(ids(true), Ids{});
    EXPECT_EQ(scene.FindObjectOfType<Recorder>(), nullptr);
    // The previous answer was empty, so this checks that a kept empty answer is renewed as well.
    scene.CreateObject("third").AddComponent<Recorder>().id = "c";
    EXPECT_EQ(ids(), Ids{"c"});
}

}  // namespace
