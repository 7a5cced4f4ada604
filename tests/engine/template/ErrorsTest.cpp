/*
 * Feeds broken templates to Templates and compares each reported fault by file, object, field and
 * message. Instantiate must return null, log the faults, and leave the world as it was; Check must
 * then give an equal list without a world. The table-driven test covers one expected fault per
 * template, and the later tests cover several faults in one file, repeated faults and correct
 * files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "tests/engine/template/TemplateFixture.h"
#include "tests/support/TestWorld.h"

namespace loo::test {
namespace {

using Errors = TemplateTest;

// The path is what gets instantiated; the file is where the fault must be placed. They differ when
// a nested template is to blame: Bad/NestsBroken is asked for, but Bad/WrongType is named.
struct BadCase {
    const char* path;
    const char* file;
    const char* object;
    const char* field;
    const char* message;  // a part of the message
};

// An empty object and field mean the fault concerns the whole file, as with malformed JSON or a
// missing template. In the cycle case the blame falls on the reference that closes the loop,
// BackToA in Bad/CycleB, not on the file asked for.
const BadCase kBad[] = {
    {"Bad/Malformed", "Bad/Malformed", "", "", "malformed JSON at line 3, column 18"},
    {"Bad/UnknownType", "Bad/UnknownType", "L_Guide/Door/Switch", "components[1](TplSwitchh)",
     "unknown component type TplSwitchh"},
    {"Bad/UnknownField", "Bad/UnknownField", "L_Guide/Door/Switch", "components[1](TplSwitch).cout",
     "unknown field cout"},
    {"Bad/WrongType", "Bad/WrongType", "L_Guide/Door/Switch", "components[1](TplSwitch).count",
     "expected an int"},
    {"Bad/Dangling", "Bad/Dangling", "L_Guide/Door/Switch", "components[0](TplSwitch).target",
     "dangling reference \"nowhere\""},
    {"Bad/UnknownOp", "Bad/UnknownOp", "L_Guide/Door/Switch", "components[0](TplSwitch).onPress",
     "[0]: unknown operation TplLamp.Explode"},
    {"Bad/StateField", "Bad/StateField", "L_Guide/Door/Switch", "components[0](TplLamp).hits",
     "run-time state"},
    {"Bad/MissingAsset", "Bad/MissingAsset", "L_Guide/Door/Switch", "components[0](TplSwitch).sound",
     "missing sound asset \"Sound/none\""},
    {"Bad/Abstract", "Bad/Abstract", "L_Guide/Door/Switch", "components[0](TplBase)", "TplBase is abstract"},
    {"Bad/WrongRefType", "Bad/WrongRefType", "L_Guide/Door/Switch", "components[0](TplSwitch).lamp",
     "\"plain\" has no TplLamp"},
    {"Bad/NamedUnknown", "Bad/NamedUnknown", "L_Guide/Door/Switch", "components[0](TplSwitch).target",
     "unknown named reference $ghost"},
    {"Bad/UnknownKey", "Bad/UnknownKey", "L_Guide/Door/Typo", "compnents", "unknown key \"compnents\""},
    {"Bad/DuplicateId", "Bad/DuplicateId", "L_Guide/Lamp", "id",
     "duplicate id \"lamp\" (also used by L_Guide/Door/Lamp2)"},
    {"Bad/MissingNested", "Bad/MissingNested", "L_Guide/Door/Gone", "template", "missing nested template"},
    {"Bad/NestsBroken", "Bad/WrongType", "L_Guide/Door/Switch", "components[1](TplSwitch).count",
     "expected an int"},
    {"Bad/CycleA", "Bad/CycleB", "CycleB/BackToA", "template",
     "template cycle: Bad/CycleA -> Bad/CycleB -> Bad/CycleA"},
    {"Bad/OverrideMissing", "Bad/OverrideMissing", "Outer/Button", "fields.TplLamp",
     "the template's root has no TplLamp"},
    {"Bad/IsScene", "Bad/IsScene", "Outer/s", "template", "is a scene"},
    {"Nope/Missing", "Nope/Missing", "", "", "no template \"Nope/Missing\""},
    {"../fixtures/Wired/Button", "../fixtures/Wired/Button", "", "", "is not an asset path"},
};

// File, object and field must match in full, the message only in part. One match is enough;
// further faults in the list do not matter here.
bool Has(const std::vector<TemplateError>& errors, const BadCase& c) {
    for (auto& e : errors)
        if (e.file == c.file && e.object == c.object && e.field == c.field &&
            e.message.find(c.message) != std::string::npos)
            return true;
    return false;
}

// An empty list gives an empty string, which lets a test compare against "" and still print the
// faults when it fails.
std::string All(const std::vector<TemplateError>& errors) {
    std::string s;
    for (auto& e : errors) s += "\n  " + e.ToString();
    return s;
}

TEST_F(Errors, EachFaultNamesFileObjectAndFieldAndLeavesNothingBehind) {
    World w;
    GameObject* bystander = w.CreateObject("Bystander");
    for (const BadCase& c : kBad) {
        SCOPED_TRACE(c.path);
        // Counted anew for each case and after the bystander exists, so a difference belongs to
        // this case alone.
        size_t objects = Object::LiveCount();
        std::vector<TemplateError> errors;
        // A fresh capture per case keeps earlier lines out of the count below.
        LogCapture log;
        EXPECT_EQ(Templates::Instantiate(w, c.path, {}, &errors), nullptr);
        EXPECT_TRUE(Has(errors, c)) << All(errors);
        EXPECT_EQ(Object::LiveCount(), objects) << "partly built objects are destroyed";
        EXPECT_EQ(w.Roots(), std::vector<GameObject*>{bystander});
        EXPECT_TRUE(g_life.empty()) << "no lifecycle ran";
        // The sizes must agree before the loop indexes both lists. A failed ASSERT leaves the
        // whole test, so the remaining cases are then not run.
        ASSERT_EQ(log.Lines().size(), errors.size()) << "one log line per fault";
        for (size_t i = 0; i < errors.size(); ++i) EXPECT_EQ(log.Lines()[i], errors[i].ToString());

        // The lint sees the same faults without a world.
        EXPECT_EQ(Templates::Check(c.path), errors);
    }
}

TEST_F(Errors, EveryFaultOfAFileIsReported) {
    World w;
    std::vector<TemplateError> errors;
    EXPECT_EQ(Templates::Instantiate(w, "Bad/Many", {}, &errors), nullptr);
    // Stops here on a wrong count, since the lines below index up to errors[3].
    ASSERT_EQ(errors.size(), 4u) << All(errors);
    EXPECT_EQ(errors[0].ToString(),
              "Bad/Many: L_Guide/Door/Switch: components[1](TplSwitch).count: expected an int");
    // In the class's field order, not the file's (alphabetical) order.
    EXPECT_EQ(errors[1].field, "components[1](TplSwitch).tint");
    // TplSwitch::Bind lists count, tint, mode, target in this order; sorted by name, mode would
    // come before tint.
    EXPECT_EQ(errors[2].field, "components[1](TplSwitch).mode");
    EXPECT_EQ(errors[3].field, "components[1](TplSwitch).target");
}

TEST_F(Errors, AFaultyNestedTemplateUsedTwiceIsReportedOnce) {
    // The nested file's fault is the same fault, wherever it is used.
    test::TempDir dir;
    std::filesystem::create_directories(dir.path() / "T");
    std::ofstream(dir / "T/Twice.json") << R"({"name": "Twice", "children": [
        {"id": "a", "template": "Bad/WrongType"}, {"id": "b", "template": "Bad/WrongType"}]})";
    // Added beside the fixture root, not in its place, because the nested Bad/WrongType still has
    // to be found there.
    Templates::AddAssetRoot(dir.path().string());
    auto errors = Templates::Check("T/Twice");
    // Removed before the ASSERT, which could leave the test early and keep the root registered for
    // later tests.
    Templates::RemoveAssetRoot(dir.path().string());
    ASSERT_EQ(errors.size(), 1u) << All(errors);
    EXPECT_EQ(errors[0].file, "Bad/WrongType");
}

TEST_F(Errors, CorrectTemplatesCheckClean) {
    for (const char* p :
         {"Wired/Button", "Wired/Panel", "Wired/Shelf", "Refs/Forward", "Refs/Unit", "Scenes/A", "Scenes/B"})
        EXPECT_EQ(All(Templates::Check(p)), "") << p;
}

}  // namespace
}  // namespace loo::test
