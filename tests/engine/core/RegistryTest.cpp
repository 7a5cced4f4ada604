/*
 * Checks that the members of a component can be reached by name through its TypeInfo, with JSON or
 * Arg values passing in and out. Holder binds an enum, lists, a colour, object references and an
 * operation; the tests look these up and compare what the accessors return. The last test stands
 * apart and checks the conversion between Euler angles and quaternions.
 */
#include <gtest/gtest.h>

#include "engine/core/Bind.h"
#include "tests/engine/core/Probe.h"
#include "tests/support/TestWorld.h"

enum class EMode { AND = 0, OR = 1, NOT = 2 };
LOO_ENUM(EMode, {"AND", 0}, {"OR", 1}, {"NOT", 2})

namespace loo::test {
namespace {

class Holder : public Behaviour {
    LOO_COMPONENT(Holder, Behaviour)
public:
    static void Bind(TypeBuilder<Holder>& b) {
        b.field("mode", &Holder::mode).field("points", &Holder::points).field("tint", &Holder::tint);
        // A member bound with state is still found by FindField, but its editable flag is false.
        b.field("targets", &Holder::targets).state("hits", &Holder::hits);
        b.op("Double", &Holder::Double);
    }
    EMode mode = EMode::AND;
    std::vector<Vec3> points;
    Color tint;
    std::vector<Ref<GameObject>> targets;
    int hits = 0;
    int Double(int x) { return 2 * x; }
};
LOO_REGISTER(Holder)

TEST(Registry, TypesAreFoundByNameWithTheirBases) {
    const TypeInfo* t = TypeRegistry::Get().Find("Holder");
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->IsA(Behaviour::StaticType()));
    EXPECT_NE(t->FindField("enabled"), nullptr) << "inherited from Behaviour";
    EXPECT_FALSE(t->FindField("hits")->editable);
    EXPECT_EQ(t->FindOp("Double")->arg, ArgKind::Int);
    // Component is registered as a base type but has no create function, so it cannot be made by
    // name.
    EXPECT_EQ(TypeRegistry::Get().Find("Component")->create, nullptr);
}

TEST(Registry, FieldsRoundTripThroughJson) {
    World w;
    auto* h = w.CreateObject("h")->AddComponent<Holder>();
    const TypeInfo& t = Holder::StaticType();
    // The value read back may differ in form from the one written: an enum number becomes its
    // name, a two-number vector gains z = 0, and a "#FF0000" colour comes back as four floats with
    // alpha 1.
    struct Case {
        const char* field;
        json in;
        json out;
    } cases[] = {
        {"mode", "NOT", "NOT"},
        {"mode", 1, "OR"},
        {"mode", 7, 7},  // out-of-range values are kept, as stored data may hold them
        {"points", json::parse("[[1, 2], [3, 4, 5]]"), json::parse("[[1.0, 2.0, 0.0], [3.0, 4.0, 5.0]]")},
        {"tint", "#FF0000", json::parse("[1.0, 0.0, 0.0, 1.0]")},
        {"enabled", false, false},
    };
    for (auto& c : cases) {
        t.FindField(c.field)->set(*h, c.in, nullptr);
        EXPECT_EQ(t.FindField(c.field)->get(*h), c.out) << c.field;
    }
    // The last row went through the accessor of an inherited field; this shows that it changed the
    // component itself.
    EXPECT_FALSE(h->enabled());
    // An unknown enum name is refused although the unknown number 7 was kept. Likewise a vector
    // may lack its third number, but not its second.
    EXPECT_THROW(t.FindField("mode")->set(*h, "MAYBE", nullptr), FieldError);
    EXPECT_THROW(t.FindField("points")->set(*h, json::parse("[[1]]"), nullptr), FieldError);
    EXPECT_EQ(t.FindOp("Double")->call(*h, Arg{21}), 42);
}

TEST(Registry, ReferenceListsCanBeFollowed) {
    World w;
    auto* h = w.CreateObject("h")->AddComponent<Holder>();
    GameObject* a = w.CreateObject("a");
    h->targets = {a, nullptr};
    const FieldInfo* f = Holder::StaticType().FindField("targets");
    ASSERT_TRUE(f->follow);
    EXPECT_EQ(f->follow(*h, 0), a);
    EXPECT_EQ(f->follow(*h, 1), nullptr);
    // An index past the end gives null, the same as an empty entry, so a null result does not mark
    // the end of the list.
    EXPECT_EQ(f->follow(*h, 5), nullptr);
    EXPECT_EQ(f->get(*h), json::parse(R"(["a", null])"));
}

TEST(Math, EulerRoundTripAndComposition) {
    // The angles themselves are not compared, because different triples can describe one rotation:
    // (0, 180, 0) equals (180, 0, 180). Turning the same point by both quaternions compares what
    // matters.
    for (Vec3 e : {Vec3{0, 0, 90}, Vec3{0, 0, 270}, Vec3{0, 180, 0}, Vec3{30, 45, 60}}) {
        Vec3 back = Quat::Euler(e).EulerAngles();
        Quat q1 = Quat::Euler(e), q2 = Quat::Euler(back);
        Vec3 p{1, 2, 3};
        Vec3 a = q1 * p, b = q2 * p;
        EXPECT_NEAR(a.x, b.x, 1e-4);
        EXPECT_NEAR(a.y, b.y, 1e-4);
        EXPECT_NEAR(a.z, b.z, 1e-4);
    }
    Vec3 r = Quat::Euler({0, 0, 90}) * Vec3{1, 0, 0};
    EXPECT_NEAR(r.y, 1, 1e-6);
    // Angles are read back as positive values, so -90 returns as 270.
    EXPECT_NEAR(Quat::Euler({0, 0, -90}).EulerAngles().z, 270, 1e-3);
}

}  // namespace
}  // namespace loo::test
