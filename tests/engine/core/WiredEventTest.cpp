/*
 * Checks events whose receivers come from stored JSON, where an entry gives a target, an operation
 * and, if that takes an argument, a stored value or the event's own. Wire decodes the entries,
 * with NameRefs turning "ref" names into live objects, and Invoke then runs them, followed by the
 * listeners added in code. Sink's operations write their name and argument to the fixture's out
 * list, which the tests compare. Names are resolved during decoding, so receivers have to exist
 * before Wire is called.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/WiredEvent.h"
#include "tests/engine/core/Probe.h"
#include "tests/support/TestWorld.h"

namespace loo::test {
namespace {

class Sink : public Behaviour {
    LOO_COMPONENT(Sink, Behaviour)
public:
    static void Bind(TypeBuilder<Sink>& b) {
        b.op("Hit", &Sink::Hit).op("Flag", &Sink::Flag).op("Count", &Sink::Count).op("Named", &Sink::Named);
        b.op("Where", &Sink::Where);
    }
    // Has to be set before an operation runs, since each of them writes through it without a
    // check; the fixture's Make does this.
    std::vector<std::string>* out = nullptr;
    void Hit() { out->push_back(name() + ".Hit"); }
    void Flag(bool b) { out->push_back(name() + ".Flag(" + (b ? "true" : "false") + ")"); }
    void Count(int n) { out->push_back(name() + ".Count(" + std::to_string(n) + ")"); }
    void Named(std::string s) { out->push_back(name() + ".Named(" + s + ")"); }
    void Where(Transform* t) { out->push_back(name() + ".Where(" + (t ? t->gameObject()->name() : "none") + ")"); }
};
LOO_REGISTER(Sink)

// Resolves {"ref": name} against objects made in the test.
struct NameRefs : RefResolver {
    World& w;
    explicit NameRefs(World& world) : w(world) {}
    // Without a wanted type the object itself is the result, otherwise its component of that type.
    // An unknown name throws, so decoding stops instead of storing an empty target.
    Object* Resolve(const json& v, const TypeInfo* want) override {
        GameObject* g = w.FindByPath(v.at("ref").get<std::string>());
        if (!g) throw FieldError("dangling reference");
        if (!want) return g;
        return g->GetComponent(*want);
    }
};

struct Wired : ::testing::Test {
    World world;
    NameRefs refs{world};
    std::vector<std::string> out;
    Sink* Make(const char* n) {
        auto* s = world.CreateObject(n)->AddComponent<Sink>();
        s->out = &out;
        return s;
    }
    template <class E>
    void Wire(E& e, const char* entries) {
        // A FieldError from the decoder passes through to the caller, which the test of bad
        // entries relies on.
        Codec<E>::Decode(json::parse(entries), e, &refs);
    }
};

TEST_F(Wired, StoredEntriesThenListenersInOrder) {
    Make("a");
    Sink* b = Make("b");
    BoolEvent e;
    // Invoke(true) reaches Flag twice with different results: the first entry passes on the
    // event's true, the third its stored false. Count and Named can hang on a bool event because
    // their values are stored, so the event's type does not matter to them.
    Wire(e, R"([{"target": {"ref": "a", "component": "Sink"}, "op": "Flag", "useEventArg": true},
                {"target": {"ref": "b", "component": "Sink"}, "op": "Hit"},
                {"target": {"ref": "a", "component": "Sink"}, "op": "Flag", "value": false},
                {"target": {"ref": "b", "component": "Sink"}, "op": "Count", "value": 7},
                {"target": {"ref": "b", "component": "Sink"}, "op": "Named", "value": "hi"}])");
    // A listener is known by its receiver together with its key, and RemoveListener needs both to
    // match. The receiver may be null.
    e.AddListener(b, "first", [&](bool) { out.push_back("listener1"); });
    e.AddListener(nullptr, "second", [&](bool v) { out.push_back(v ? "listener2(true)" : "listener2"); });
    e.Invoke(true);
    EXPECT_EQ(out, (std::vector<std::string>{"a.Flag(true)", "b.Hit", "a.Flag(false)", "b.Count(7)", "b.Named(hi)",
                                             "listener1", "listener2(true)"}));
    out.clear();
    e.RemoveListener(b, "first");
    e.RemoveListener(b, "second");  // wrong receiver: stays
    e.Invoke(false);
    EXPECT_EQ(out.back(), "listener2");
    // Only listeners added in code are counted, not the five stored entries.
    EXPECT_EQ(e.listenerCount(), 1u);
}

TEST_F(Wired, EntryWhoseReceiverIsGoneIsSkipped) {
    Sink* a = Make("a");
    Make("b");
    VoidEvent e;
    Wire(e, R"([{"target": {"ref": "a", "component": "Sink"}, "op": "Hit"},
                {"target": {"ref": "b", "component": "Sink"}, "op": "Hit"}])");
    world.Destroy(a->gameObject());
    // The receiver is gone only once this frame has ended; the entry after it must still run.
    world.Frame(1 / 30.f);
    e.Invoke();
    EXPECT_EQ(out, (std::vector<std::string>{"b.Hit"}));
}

TEST_F(Wired, TransformEventPassesEmptyOrGiven) {
    Make("a");
    GameObject* spot = world.CreateObject("spot");
    TransformEvent e;
    Wire(e, R"([{"target": {"ref": "a", "component": "Sink"}, "op": "Where", "useEventArg": true},
                {"target": {"ref": "a", "component": "Sink"}, "op": "Where", "value": {"ref": "spot"}}])");
    // The first entry follows the event's argument and gives "none", then "spot"; the second gives
    // "spot" both times. Its stored reference names an object, yet Where receives that object's
    // transform.
    e.Invoke(nullptr);
    e.Invoke(spot->transform());
    EXPECT_EQ(out, (std::vector<std::string>{"a.Where(none)", "a.Where(spot)", "a.Where(spot)", "a.Where(spot)"}));
}

TEST_F(Wired, GameObjectSetActiveEntries) {
    GameObject* door = world.CreateObject("door");
    BoolEvent e;
    // A target without a "component" means the object itself, whose own operations such as
    // SetActive can then be used.
    Wire(e, R"([{"target": {"ref": "door"}, "op": "SetActive", "useEventArg": true}])");
    e.Invoke(false);
    EXPECT_FALSE(door->activeSelf());
    // The door is inactive at this point and still receives the call, so only destroyed receivers
    // are passed over, not inactive ones.
    e.Invoke(true);
    EXPECT_TRUE(door->activeSelf());
}

TEST_F(Wired, BadEntriesAreRefusedWithTheReason) {
    Make("a");
    // Each row breaks one rule, and message is only a part of the expected text. The event carries
    // a bool, so the row that hands its argument to Count, which takes an int, has to fail.
    struct Case {
        const char* json;
        const char* message;
    } cases[] = {
        {R"([{"target": {"ref": "a", "component": "Sink"}, "op": "Nope"}])", "unknown operation Sink.Nope"},
        {R"([{"target": {"ref": "a", "component": "Sink"}, "op": "Count"}])", "needs a \"value\""},
        {R"([{"target": {"ref": "a", "component": "Sink"}, "op": "Hit", "value": 1}])", "takes no argument"},
        {R"([{"target": {"ref": "a", "component": "Sink"}, "op": "Count", "value": "x"}])", "expected an int"},
        {R"([{"target": {"ref": "a", "component": "Sink"}, "op": "Count", "useEventArg": true}])",
         "cannot take this event's argument"},
        {R"([{"target": {"ref": "a", "component": "Nope"}, "op": "Hit"}])", "unknown component type"},
        {R"([{"target": {"ref": "zz", "component": "Sink"}, "op": "Hit"}])", "dangling"},
        {R"([{"target": {"ref": "a"}, "op": "Hit"}])", "needs a \"component\""},
        {R"([{"op": "Hit"}])", "no \"target\""},
    };
    for (auto& c : cases) {
        BoolEvent e;
        try {
            Wire(e, c.json);
            // Reached only if decoding did not throw. It records a failure and lets the remaining
            // rows run.
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const FieldError& err) {
            EXPECT_NE(std::string(err.what()).find(c.message), std::string::npos) << err.what();
            // rfind with position 0 matches only at the very start, so this tests for a prefix;
            // [0] is the index of the single entry in each row.
            EXPECT_EQ(std::string(err.what()).rfind("[0]: ", 0), 0u) << "names the entry: " << err.what();
        }
    }
}

}  // namespace
}  // namespace loo::test
