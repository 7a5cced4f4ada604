/*
 * Feeds single JSON command lines to a Driver over a small fixed world and checks the values,
 * error texts and side effects that come back. The fixture's Value and Error helpers parse the
 * answer and also check its ok flag, so a call made just for its effect is still checked. The
 * fixture's driver steps the world at 1/30 s per frame, and frame counts add up within a test, so
 * the order of commands matters. Commands, props and providers are registered on the Driver class,
 * so they outlast one driver and have to be removed again.
 */
#include "engine/app/Driver.h"
#include "engine/core/Log.h"
#include "tests/engine/app/DriverFixture.h"

namespace loo::test {
namespace {

using nlohmann::json;
using DriverCommands = DriverFixture;

// World position adds the parent's offset: Root at (10, 0, 0) plus the child's local (1, 2, 0)
// gives (11, 2, 0). The child's own rotation and scale do not move it.
TEST_F(DriverCommands, GetReadsPropsAndFields) {
    root->transform()->SetLocalPosition({10, 0, 0});
    child->transform()->SetLocalPosition({1, 2, 0});
    child->transform()->SetLocalEulerAngles({0, 0, 90});
    child->transform()->SetLocalScale({2, 2, 1});
    // A path starting with # begins at a component type: the first gizmo is a on Root, and its
    // peer b sits on Child. The items b and c are on two objects that are both named Child, so
    // their two entries read the same.
    const std::pair<const char*, json> cases[] = {
        {R"({"do":"get","path":"Root/Child","prop":"position"})", {11, 2, 0}},
        {R"({"do":"get","path":"Root/Child","prop":"localPosition"})", {1, 2, 0}},
        {R"({"do":"get","path":"Root/Child","prop":"rotation"})", {0, 0, 90}},
        {R"({"do":"get","path":"Root/Child","prop":"scale"})", {2, 2, 1}},
        {R"({"do":"get","path":"Parked","prop":"active"})", false},
        {R"({"do":"get","path":"Root/Child/Leaf","prop":"activeInHierarchy"})", true},
        {R"({"do":"get","path":"#DriverGizmo.peer","prop":"name"})", "Child"},
        {R"({"do":"get","path":"Root","component":"DriverGizmo","field":"count"})", 0},
        {R"({"do":"get","path":"Root","field":"speed"})", 1.5},
        {R"({"do":"get","path":"Root","field":"mode"})", "Idle"},
        {R"({"do":"get","path":"Root","field":"offset"})", {1, 2, 3}},
        {R"({"do":"get","path":"Root","field":"target"})", "Leaf"},
        {R"({"do":"get","path":"Root","field":"items"})", {"Child#DriverGizmo", "Child#DriverGizmo"}},
        {R"({"do":"get","path":"Root","field":"enabled"})", true},
        // The component the path went through is read, not the object's first one.
        {R"({"do":"get","path":"Root/Child.peer","field":"label"})", "t2"},
        {R"({"do":"get","path":"Twin","field":"label"})", "t1"},
        {R"({"do":"get","path":"Root/Child.peer","component":"DriverGizmo","field":"label"})", "t2"},
    };
    for (auto& [line, expected] : cases) {
        json v = Value(line);
        // Numbers inside arrays get a tolerance because transform values pass through float
        // arithmetic; strings and single values must match exactly.
        if (expected.is_array())
            for (size_t i = 0; i < expected.size(); ++i)
                if (expected[i].is_number())
                    EXPECT_NEAR(v[i].get<double>(), expected[i].get<double>(), 1e-4) << line;
                else
                    EXPECT_EQ(v[i], expected[i]) << line;
        else
            EXPECT_EQ(v, expected) << line;
    }
}

// An operation without a result answers null, so its effect is checked on the gizmo itself,
// through count or got. Value still fails the test if such a call is refused.
TEST_F(DriverCommands, CallRunsOperationsWithEachArgumentKind) {
    EXPECT_EQ(Value(R"({"do":"call","path":"Root","component":"DriverGizmo","method":"Bump"})"), nullptr);
    EXPECT_EQ(a->count, 1);
    EXPECT_EQ(Value(R"({"do":"call","path":"Root","method":"Add","arg":4})"), 5);
    EXPECT_EQ(Value(R"({"do":"call","path":"Root","method":"Half","arg":3})"), 1.5);
    EXPECT_EQ(Value(R"({"do":"call","path":"Root","method":"Greet","arg":"bob"})"), "hi bob");
    Value(R"({"do":"call","path":"Root","method":"Flag","arg":true})");
    EXPECT_EQ(a->got, "on");
    Value(R"({"do":"call","path":"Root","method":"Aim","arg":"Root/Child/Leaf"})");
    EXPECT_EQ(a->got, "Leaf");
    // A JSON null is a real argument and passes a null object; leaving out "arg" is a different
    // case, an error for an operation that takes one.
    Value(R"({"do":"call","path":"Root","method":"Aim","arg":null})");
    EXPECT_EQ(a->got, "null");
    // A component argument by path: the object's first of that type, or the one the path names.
    Value(R"({"do":"call","path":"Root","method":"Pair","arg":"Twin"})");
    EXPECT_EQ(a->got, "t1");
    Value(R"({"do":"call","path":"Root","method":"Pair","arg":"Root/Child.peer"})");
    EXPECT_EQ(a->got, "t2");
    // Ops of the named component, not of the object's first one.
    Value(R"({"do":"call","path":"Root/Child.peer","method":"Bump"})");
    EXPECT_EQ(t2->count, 1);
    EXPECT_EQ(t1->count, 0);
}

// The texts are compared in full, including the JSON library's own wording for parse errors. A
// failure inside a known command starts with that command's name, while bad JSON and unknown
// commands have no such prefix.
TEST_F(DriverCommands, BadCommandsAnswerPreciseErrorsAndChangeNothing) {
    // The two upper limits of wait agree: 86400 seconds at 30 frames a second are 2592000 frames.
    // The state and store rows rely on the fixture giving its driver neither a state provider nor
    // a save store.
    const std::pair<const char*, const char*> cases[] = {
        {"{nope",
         "bad JSON: parse error at line 1, column 3: syntax error while parsing object key - invalid "
         "literal; last read: '{no'; expected string literal"},
        {"",
         "bad JSON: parse error at line 1, column 1: syntax error while parsing value - unexpected end of "
         "input; expected '[', '{', or a literal"},
        {"[1,2]", R"(a command is a JSON object like {"do": "wait", "frames": 1})"},
        {R"({"frames":1})", R"(missing "do")"},
        {R"({"do":5})", R"("do" must be a string)"},
        {R"({"do":"fly"})", R"(unknown command "fly")"},
        {R"({"do":"wait","frame":1})", R"(wait: unknown argument "frame")"},
        {R"({"do":"wait"})", R"(wait: needs one of "frames" and "seconds")"},
        {R"({"do":"wait","frames":1,"seconds":1})", R"(wait: needs one of "frames" and "seconds")"},
        {R"({"do":"wait","frames":1.5})", R"(wait: "frames" must be a whole number)"},
        {R"({"do":"wait","frames":-1})", R"(wait: "frames" must be from 0 to 2592000)"},
        {R"({"do":"wait","seconds":"1"})", R"(wait: "seconds" must be a number)"},
        {R"({"do":"wait","seconds":-0.5})", R"(wait: "seconds" must be from 0 to 86400)"},
        {R"({"do":"get","prop":"name"})", R"(get: missing "path")"},
        {R"({"do":"get","path":3,"prop":"name"})", R"(get: "path" must be a string)"},
        {R"({"do":"get","path":"Root"})", R"(get: needs one of "prop" and "field")"},
        {R"({"do":"get","path":"Root","prop":"name","field":"count"})",
         R"(get: needs one of "prop" and "field")"},
        {R"({"do":"get","path":"Root","prop":"colour"})", R"(get: unknown prop "colour")"},
        {R"({"do":"get","path":"Nope","prop":"name"})", R"(get: unknown path "Nope": no root object "Nope")"},
        {R"({"do":"get","path":"Root","component":"Nope","field":"count"})",
         R"(get: unknown component type "Nope")"},
        {R"({"do":"get","path":"Root","component":"DemoSpinner","field":"speed"})",
         R"(get: "Root" has no DemoSpinner component)"},
        {R"({"do":"get","path":"Root","component":"DriverGizmo","field":"nope"})",
         R"(get: DriverGizmo has no field "nope")"},
        {R"({"do":"get","path":"Root","field":"nope"})", R"(get: no component of "Root" has a field "nope")"},
        {R"({"do":"call","path":"Root","method":"Nope"})",
         R"(call: no component of "Root" has an operation "Nope")"},
        {R"({"do":"call","path":"Root","component":"DriverGizmo","method":"Nope"})",
         R"(call: DriverGizmo has no operation "Nope")"},
        {R"({"do":"call","path":"Root","method":"Add","arg":"x"})",
         R"(call: DriverGizmo.Add takes int (int): expected an int)"},
        {R"({"do":"call","path":"Root","method":"Add","arg":2.5})",
         R"(call: DriverGizmo.Add takes int (int): expected an int)"},
        {R"({"do":"call","path":"Root","method":"Add"})",
         R"(call: DriverGizmo.Add needs an argument: int (int))"},
        {R"({"do":"call","path":"Root","method":"Bump","arg":1})",
         R"(call: DriverGizmo.Bump takes no argument)"},
        {R"({"do":"call","path":"Root","method":"Flag","arg":1})",
         R"(call: DriverGizmo.Flag takes bool (bool): expected a bool)"},
        {R"({"do":"call","path":"Root","method":"Aim","arg":"Nope"})",
         R"(call: DriverGizmo.Aim takes object (GameObject): unknown path "Nope": no root object "Nope")"},
        {R"({"do":"call","path":"Root","method":"Aim","arg":7})",
         R"(call: DriverGizmo.Aim takes object (GameObject): expected an object path)"},
        {R"({"do":"call","path":"Root","method":"Pair","arg":"Shown"})",
         R"(call: DriverGizmo.Pair takes object (DriverGizmo): "Shown" has no DriverGizmo component)"},
        {R"({"do":"call","path":"Root"})", R"(call: missing "method")"},
        {R"({"do":"state"})", "state: no state provider"},
        {R"({"do":"store"})", "store: no save store"},
        {R"({"do":"log","all":true})", R"(log: unknown argument "all")"},
    };
    for (auto& [line, message] : cases) EXPECT_EQ(Error(line), message) << line;
    // Arguments have to be checked before anything runs: one frame stepped by a refused wait, or
    // one operation run by a refused call, would show here.
    EXPECT_EQ(w.time().frameCount, 0u);
    EXPECT_EQ(a->count, 0);
    EXPECT_EQ(a->got, "");
    EXPECT_FALSE(driver.Finished());
}

TEST_F(DriverCommands, WaitAdvancesFramesOrSecondsOfFrames) {
    // The answer's "frame" is the world's running count, not the number of frames this wait ran,
    // so later results build on earlier ones: 0, 3, then 3 + 15 = 18.
    EXPECT_EQ(Value(R"({"do":"wait","frames":0})")["frame"], 0);
    json v = Value(R"({"do":"wait","frames":3})");
    EXPECT_EQ(v["frame"], 3);
    EXPECT_NEAR(v["time"].get<double>(), 0.1, 1e-6);
    EXPECT_EQ(Value(R"({"do":"wait","seconds":0.5})")["frame"], 18) << "15 frames of 1/30 s";
    EXPECT_EQ(Value(R"({"do":"wait","seconds":0.01})")["frame"], 19) << "a part of a frame is a whole frame";
    EXPECT_EQ(Value(R"({"do":"wait","seconds":0})")["frame"], 19);
    // The gizmo's own counter agrees with the world's count, so the stepped frames also reach the
    // components.
    EXPECT_EQ(a->frames, 19);
}

TEST_F(DriverCommands, UntilStepsUntilTheValueHoldsOrTimesOut) {
    // Already true: no frame runs.
    EXPECT_EQ(Value(R"({"do":"until","path":"Root","field":"frames","equals":0})")["frame"], 0);
    // The count starts at 0 and the condition is checked after each frame, so the wait stops
    // exactly at 7 and does not run on to its timeout.
    EXPECT_EQ(Value(R"({"do":"until","path":"Root","field":"frames","equals":7})")["frame"], 7);
    // The value -1 can't be reached, so this runs out its time: 3 frames on top of 7 give 10, and
    // the error quotes that last value.
    EXPECT_EQ(Error(R"({"do":"until","path":"Root","field":"frames","equals":-1,"timeout":0.1})"),
              "until: timed out after 0.1 s: Root frames: expected -1, got 10");
    EXPECT_EQ(w.time().frameCount, 10u) << "0.1 s is 3 frames";
    // A timeout of zero checks once.
    EXPECT_EQ(Error(R"({"do":"until","path":"Root","field":"frames","equals":-1,"timeout":0})"),
              "until: timed out after 0 s: Root frames: expected -1, got 10");
    EXPECT_EQ(w.time().frameCount, 10u);
}

TEST_F(DriverCommands, UntilWaitsForObjectsThatAppearButNotForTypos) {
    int made = 0;
    // Late is created at the end of frame 4, and until answers with frame 4 and not 5, so its
    // check comes after the end-of-frame hooks. The @ in the path stands for the level root that
    // the fixture's provider returns.
    w.AddHook(Phase::EndOfFrame, [&] {
        if (w.time().frameCount == 4 && !made++) w.CreateObject("Late", level->transform());
    });
    EXPECT_EQ(Value(R"({"do":"until","path":"@/Late","prop":"active","equals":true})")["frame"], 4);
    // A path that does not resolve yet is polled like a value that does not match; the reason it
    // failed to resolve is reported once time runs out.
    EXPECT_EQ(Error(R"({"do":"until","path":"@/Never","prop":"active","equals":true,"timeout":0.1})"),
              R"(until: timed out after 0.1 s: unknown path "@/Never": "@" has no child "Never")");
    uint64_t before = w.time().frameCount;
    // More frames could not cure these mistakes, so they must fail at once. The frame count taken
    // before the loop has to be unchanged after it.
    const std::pair<const char*, const char*> now[] = {
        {R"({"do":"until","path":"Root","prop":"colour","equals":1})", R"(until: unknown prop "colour")"},
        {R"({"do":"until","path":"Root","component":"Nope","field":"x","equals":1})",
         R"(until: unknown component type "Nope")"},
        {R"({"do":"until","path":"Root","component":"DriverGizmo","field":"nope","equals":1})",
         R"(until: DriverGizmo has no field "nope")"},
        {R"({"do":"until","path":"Root","field":"count"})", R"(until: missing "equals")"},
        {R"({"do":"until","state":{"a":1}})", "until: no state provider"},
        {R"({"do":"until","path":"Root","field":"count","equals":1,"timeout":"x"})",
         R"(until: "timeout" must be a number)"},
        {R"({"do":"until","state":{},"path":"Root"})", R"(until: "state" and "path" do not go together)"},
    };
    for (auto& [line, message] : now) EXPECT_EQ(Error(line), message) << line;
    EXPECT_EQ(w.time().frameCount, before);
}

TEST_F(DriverCommands, ExpectComparesWithToleranceAndSaysExpectedAndActual) {
    a->speed = 0.1f;  // not exactly 0.1 as a float
    // These differ from the stored values in small ways that must still match: 0.1 against the
    // float 0.1, 3.00001 against 3, and 0.0 against the integer 0.
    for (const char* ok : {
             R"({"do":"expect","path":"Root","field":"speed","equals":0.1})",
             R"({"do":"expect","path":"Root","field":"offset","equals":[1,2,3.00001]})",
             R"({"do":"expect","path":"Root","field":"mode","equals":"Idle"})",
             R"({"do":"expect","path":"Root","field":"count","equals":0.0})",
         })
        EXPECT_EQ(Value(ok), nullptr) << ok;
    // The expected value is printed as the command gave it and the actual one as it was read, so
    // the float 0.1 shows all its digits. Arrays of different lengths do not match, and false does
    // not equal 0. A null reference along the path is reported as a path error, not as a mismatch.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"do":"expect","path":"Root","field":"speed","equals":0.2})",
         "expect: Root speed: expected 0.2, got 0.10000000149011612"},
        {R"({"do":"expect","path":"Root","field":"offset","equals":[1,2]})",
         "expect: Root offset: expected [1,2], got [1.0,2.0,3.0]"},
        {R"({"do":"expect","path":"Root","component":"DriverGizmo","field":"mode","equals":"Busy"})",
         R"(expect: Root DriverGizmo.mode: expected "Busy", got "Idle")"},
        {R"({"do":"expect","path":"Root","field":"count","equals":false})",
         "expect: Root count: expected false, got 0"},
        {R"({"do":"expect","path":"Parked","prop":"active","equals":true})",
         "expect: Parked active: expected true, got false"},
        {R"({"do":"expect","path":"Root/Child.target","prop":"name","equals":"x"})",
         R"(expect: unknown path "Root/Child.target": "Root/Child.target" is null)"},
    };
    for (auto& [line, message] : cases) EXPECT_EQ(Error(line), message) << line;
}

TEST_F(DriverCommands, StateComesFromTheProviderAndIsComparedAsASubset) {
    // The provider is asked again for each check, which lets until see gameState change at frame
    // 5. The lambda holds the fixture's this pointer, so TearDown has to clear the provider before
    // the fixture is destroyed.
    Driver::SetStateProvider([this] {
        return json{
            {"gameState", w.time().frameCount >= 5 ? "GameOver" : "Play"}, {"unit", {1.0, 2.0}}, {"keys", 3}};
    });
    EXPECT_EQ(Value(R"({"do":"state"})")["gameState"], "Play");
    // Keys left out of the expected object, here gameState, are ignored, and the whole numbers 1
    // and 2 match 1.0 and 2.0.
    EXPECT_EQ(Value(R"({"do":"expect","state":{"unit":[1,2],"keys":3}})"), nullptr);
    EXPECT_EQ(Error(R"({"do":"expect","state":{"gameState":"GameOver","keys":3}})"),
              R"(expect: gameState: expected "GameOver", got "Play")");
    // A key that is absent does not count as null, so a misspelt key can't pass by expecting null.
    EXPECT_EQ(Error(R"({"do":"expect","state":{"toast":null}})"),
              "expect: toast: expected null, got nothing (no such key)");
    EXPECT_EQ(Error(R"({"do":"expect","state":[1]})"),
              R"(expect: "state" must be an object of the values to check)");
    // The commands above ran no frames, so the world goes from 0 to 5, well inside the 30 frames
    // that one second allows.
    EXPECT_EQ(Value(R"({"do":"until","state":{"gameState":"GameOver"},"timeout":1})")["frame"], 5);
}

TEST_F(DriverCommands, LogAnswersTheLinesSinceTheLastLog) {
    Log::Info("first {}", 1);
    Log::Warn("second");
    EXPECT_EQ(Value(R"({"do":"log"})"), json({"[info] first 1", "[warn] second"}));
    // The first log command emptied the buffer, so a second one straight after it answers an empty
    // array, not an error.
    EXPECT_EQ(Value(R"({"do":"log"})"), json::array());
    // A long run that never asks keeps only the newest lines.
    Log::SetStderr(false);
    for (size_t i = 0; i < Driver::kMaxLogLines + 3; ++i) Log::Info("line {}", i);
    Log::SetStderr(true);
    json lines = Value(R"({"do":"log"})");
    ASSERT_EQ(lines.size(), Driver::kMaxLogLines + 1);
    EXPECT_EQ(lines[0], "(3 earlier lines dropped)");
    EXPECT_EQ(lines[1], "[info] line 3");
}

TEST_F(DriverCommands, QuitFinishesTheSession) {
    // A refused quit must leave the session open, so the arguments are checked before the driver
    // is marked as finished.
    EXPECT_EQ(Error(R"({"do":"quit","now":true})"), R"(quit: unknown argument "now")");
    EXPECT_FALSE(driver.Finished());
    EXPECT_EQ(Value(R"({"do":"quit"})"), nullptr);
    EXPECT_TRUE(driver.Finished());
}

TEST_F(DriverCommands, ASteppingAppThatShutsDownEndsWaits) {
    int frames = 0;
    // This driver gets its own step function, whose false return means the app is shutting down.
    // It returns true for frames 1 to 3 and false for frame 4.
    Driver d(w, nullptr, [&] {
        w.Frame(1.0f / 30);
        return ++frames < 4;
    });
    // The wait stops after 4 of its 10 frames but still answers with a value, and the driver
    // counts as finished. HandleLine is called directly because Value would use the fixture's
    // driver.
    auto v = json::parse(d.HandleLine(R"({"do":"wait","frames":10})"));
    EXPECT_EQ(v["value"]["frame"], 4);
    EXPECT_TRUE(d.Finished());
}

TEST_F(DriverCommands, OtherModulesAddCommandsAndProps) {
    // A name that is already taken is refused, whether it is built in or was added earlier, and
    // the first handler stays in place.
    EXPECT_FALSE(Driver::AddCommand("wait", [](Driver&, const DriverArgs&) { return json(); }));
    // A handler reports failure by throwing DriverError, and the driver puts the command's name
    // before the text. It steps the world after its checks, so a refused press runs no frame.
    ASSERT_TRUE(Driver::AddCommand("test_press", [](Driver& d, const DriverArgs& args) -> json {
        args.Only({"path", "down"});
        PathTarget t = d.Resolve(args.String("path"));
        if (!args.Bool("down")) throw DriverError("only down here");
        d.Step(1);
        return t.object->name();
    }));
    EXPECT_FALSE(Driver::AddCommand("test_press", [](Driver&, const DriverArgs&) { return json(); }));
    EXPECT_FALSE(Driver::AddProp("position", [](GameObject&) { return json(); }));
    // A prop can refuse an object by throwing as well; the error then carries the name of the
    // command that read it, here get. Added props also work in expect.
    ASSERT_TRUE(Driver::AddProp("test_text", [](GameObject& go) -> json {
        if (go.name() != "Leaf") throw DriverError("\"" + go.name() + "\" shows no text");
        return "hello";
    }));

    EXPECT_EQ(Value(R"({"do":"test_press","path":"Root/Child/Leaf","down":true})"), "Leaf");
    EXPECT_EQ(w.time().frameCount, 1u);
    EXPECT_EQ(Error(R"({"do":"test_press","path":"Root","down":false})"), "test_press: only down here");
    EXPECT_EQ(Error(R"({"do":"test_press","path":"Root"})"), R"(test_press: missing "down")");
    EXPECT_EQ(Value(R"({"do":"get","path":"Root/Child/Leaf","prop":"test_text"})"), "hello");
    EXPECT_EQ(Error(R"({"do":"get","path":"Root","prop":"test_text"})"), R"(get: "Root" shows no text)");
    EXPECT_EQ(Value(R"({"do":"expect","path":"Root/Child/Leaf","prop":"test_text","equals":"hello"})"),
              nullptr);

    // Both tables are shared by all drivers, so without the removal these names would still be
    // taken in later tests.
    Driver::RemoveCommand("test_press");
    Driver::RemoveProp("test_text");
    EXPECT_EQ(Error(R"({"do":"test_press","path":"Root","down":true})"), R"(unknown command "test_press")");
    EXPECT_EQ(Error(R"({"do":"get","path":"Root","prop":"test_text"})"), R"(get: unknown prop "test_text")");
}

TEST_F(DriverCommands, DeeplyNestedValuesAreRefusedNotWalked) {
    // Quoting the expected value in a mismatch would recurse once per level.
    std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The limit applies to the whole command, so a deep value inside a valid expect is refused
    // before its path or prop is looked at. 100000 levels are far above the 32 allowed.
    EXPECT_EQ(Error(R"({"do":"expect","path":"Root","prop":"name","equals":)" + deep + "}"),
              "the command nests more than 32 levels deep");
    EXPECT_EQ(Error(deep), "the command nests more than 32 levels deep");
    // Brackets that are never closed are a parse error, not a nesting error. rfind with position 0
    // tests whether the text starts with the prefix.
    EXPECT_EQ(Error(std::string(100000, '[')).rfind("bad JSON: ", 0), 0u);
}

TEST_F(DriverCommands, AnswersAreOneLineWithOkFirst) {
    // The label holds a newline and a byte that is not valid UTF-8. The newline must be escaped to
    // keep the answer on one line, and the bad byte becomes the replacement character U+FFFD,
    // bytes EF BF BD.
    a->label = "two\nlines \xff";
    // The raw text is compared because parsing it back would hide the order of the keys.
    std::string line = driver.HandleLine(R"({"do":"get","path":"Root","field":"label"})");
    EXPECT_EQ(line, "{\"ok\":true,\"value\":\"two\\nlines \xEF\xBF\xBD\"}");
    EXPECT_EQ(driver.HandleLine(R"({"do":"fly"})"), R"({"ok":false,"error":"unknown command \"fly\""})");
}

}  // namespace
}  // namespace loo::test
