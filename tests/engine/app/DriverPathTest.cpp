/*
 * Resolves textual object paths against the world the fixture builds, and compares what comes
 * back: the object, the component if one is named, and the path itself. Failures are checked by
 * their whole message, which Why turns from a thrown DriverError into a string. The level root
 * behind "@" is handed in as a callback, so a test can supply the fixture's level, no level or no
 * callback. The last test destroys objects, runs a frame and resolves again.
 */
#include "engine/app/DriverPath.h"
#include "tests/engine/app/DriverFixture.h"

namespace loo::test {
namespace {

using DriverPath = DriverFixture;

// Success is returned as the text "resolved", so a path that should fail but does not shows up as
// a mismatch against the expected message. Only DriverError is caught; another exception type
// escapes and fails the test.
std::string Why(World& w, std::string_view path, const LevelRootFn& levelRoot) {
    try {
        ResolvePath(w, path, levelRoot);
        return "resolved";
    } catch (const DriverError& e) {
        return e.what();
    }
}

TEST_F(DriverPath, EveryFormReachesItsObject) {
    struct Case {
        const char* path;
        // A pointer to member, because the table cannot hold addresses that differ per fixture
        // instance; this->*k.object below turns it into the object of the running test.
        GameObject* DriverFixture::*object;
        const char* component;  // the gizmo's label, "" for none, "*" for another type
    };
    const Case cases[] = {
        {"Root", &DriverPath::root, ""},
        {"Root/Child", &DriverPath::child, ""},  // the first of two children named Child
        {"Root/Child/Leaf", &DriverPath::leaf, ""},
        {"Root/Only", &DriverPath::only, ""},  // found under the second root of that name
        {"@", &DriverPath::level, ""},
        {"@/Toilet", &DriverPath::toilet, ""},
        {"#DriverMarker", &DriverPath::shown, "*"},  // the active one, though made later
        {"#DemoSpinner", &DriverPath::parked, "*"},  // only a switched-off one exists
        {"#DriverGizmo", &DriverPath::root, "a"},
        {"#DriverGizmo/Child/Leaf", &DriverPath::leaf, ""},
        {"#DriverGizmo.target", &DriverPath::leaf, ""},
        {"#DriverGizmo.peer", &DriverPath::child, "b"},
        {"#DriverGizmo.items[1]", &DriverPath::child2, "c"},
        {"#DriverGizmo.items[0]/Leaf", &DriverPath::leaf, ""},
        {"#DriverGizmo.items[1].target", &DriverPath::only, ""},
        {"Root/Child.peer", &DriverPath::twin, "t2"},  // the second gizmo of Twin
        {"#DriverGizmo.items[1].peer.items[0].peer", &DriverPath::twin, "t2"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.path);
        PathTarget t = ResolvePath(w, k.path, [this] { return level; });
        EXPECT_EQ(t.object, this->*k.object);
        // A path that ends on an object leaves the component null and gives "". One that ends on a
        // component gives the gizmo's label, which tells apart two gizmos on the same object, such
        // as "t2" on Twin.
        std::string named = !t.component ? ""
                            : dynamic_cast<DriverGizmo*>(t.component)
                                ? dynamic_cast<DriverGizmo*>(t.component)->label
                                : "*";
        EXPECT_EQ(named, k.component);
        // The target carries the path exactly as it was asked for, not a rewritten one.
        EXPECT_EQ(t.path, k.path);
    }
}

TEST_F(DriverPath, FailuresSayWhichStepAndWhy) {
    // "bad path" marks text or a field kind that can never work, "unknown path" a well-formed path
    // that finds nothing at present. The quoted part inside a message is the prefix walked so far:
    // "Root/Child/Nope" blames "Root/Child" for lacking "Nope". A list of 2 entries accepts
    // indices 0 and 1, so [2] is out of range while [-1] is already refused as text.
    const std::pair<const char*, const char*> cases[] = {
        {"", "empty path"},
        {"Nope", R"(unknown path "Nope": no root object "Nope")"},
        {"Root/Child/Nope", R"(unknown path "Root/Child/Nope": "Root/Child" has no child "Nope")"},
        {"Root//Child", R"(bad path "Root//Child": empty name)"},
        {"Root/", R"(bad path "Root/": empty name)"},
        {"@X", R"(bad path "@X": '@' must be followed by '/')"},
        {"@/Nope", R"(unknown path "@/Nope": "@" has no child "Nope")"},
        {"#", R"(bad path "#": '#' must be followed by a component type)"},
        {"#Nope", R"(unknown path "#Nope": unknown component type "Nope")"},
        {"#DriverGizmo/Nope", R"(unknown path "#DriverGizmo/Nope": "#DriverGizmo" has no child "Nope")"},
        {"#DriverGizmo.nope",
         R"(unknown path "#DriverGizmo.nope": no component of "#DriverGizmo" has a field "nope")"},
        {"#DriverGizmo.count",
         R"(bad path "#DriverGizmo.count": field DriverGizmo.count is not a reference)"},
        {"#DriverGizmo.items",
         R"(bad path "#DriverGizmo.items": field DriverGizmo.items is a list; add [i])"},
        {"#DriverGizmo.peer[0]", R"(bad path "#DriverGizmo.peer[0]": field DriverGizmo.peer is not a list)"},
        {"#DriverGizmo.items[2]",
         R"(unknown path "#DriverGizmo.items[2]": "#DriverGizmo.items[2]" is out of range (2 entries))"},
        {"#DriverGizmo.items[-1]",
         R"(bad path "#DriverGizmo.items[-1]": index "-1" is not a whole number >= 0)"},
        {"#DriverGizmo.items[1", R"(bad path "#DriverGizmo.items[1": '[' without ']')"},
        {"#DriverGizmo.items[0]x", R"(bad path "#DriverGizmo.items[0]x": unexpected text after ']')"},
        {"Root[0]", R"(bad path "Root[0]": [0] must follow a list field)"},
        {"Root.", R"(bad path "Root.": '.' must be followed by a field name)"},
        {"Root/Child/Leaf.target",
         R"(unknown path "Root/Child/Leaf.target": no component of "Root/Child/Leaf" has a field "target")"},
        {"Root/Child.target", R"(unknown path "Root/Child.target": "Root/Child.target" is null)"},
    };
    for (auto& [path, message] : cases) EXPECT_EQ(Why(w, path, [this] { return level; }), message) << path;
}

TEST_F(DriverPath, LevelPathsNeedAProviderAndALevel) {
    // An empty callback and a callback that returns null are different failures, each with its own
    // message.
    EXPECT_EQ(Why(w, "@/Toilet", {}), R"(unknown path "@/Toilet": no level root provider is registered)");
    EXPECT_EQ(Why(w, "@/Toilet", [] { return nullptr; }), R"(unknown path "@/Toilet": no level is loaded)");
}

TEST_F(DriverPath, DestroyedObjectsAndReferencesAreGone) {
    w.Destroy(leaf);
    // A frame runs between Destroy and the lookups, so the checks hold for the world after that
    // frame, not for the moment of the call.
    test::RunFrames(w, 1);
    EXPECT_THROW(ResolvePath(w, "Root/Child/Leaf"), DriverError);
    // The gizmo itself is still there and its target used to lead to leaf; the throw comes from
    // the reference, not from a missing component.
    EXPECT_THROW(ResolvePath(w, "#DriverGizmo.target"), DriverError) << "the reference reads as null";
    w.Destroy(a);
    test::RunFrames(w, 1);
    // The next gizmo carrier is found once the first one's component is gone.
    EXPECT_EQ(ResolvePath(w, "#DriverGizmo").object, child);
}

}  // namespace
}  // namespace loo::test
