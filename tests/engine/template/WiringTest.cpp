/*
 * Instantiates fixture templates and checks that references, events and overrides end up on the
 * right objects. Most checks press a TplSwitch and read the counters of the TplLamp objects its
 * events reach, so a doubled or misdirected entry shows up as a wrong number. Nested templates,
 * variants, lifecycle order, placement options and named references each have a test. The tests
 * rely on wiring being finished when Instantiate returns.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/template/TemplateFixture.h"
#include "tests/support/TestWorld.h"

namespace loo::test {
namespace {

using Wiring = TemplateTest;

TEST_F(Wiring, TwoInstancesOfOneTemplateEachWireTheirOwnObjectsOnce) {
    World w;
    GameObject* a = Templates::Instantiate(w, "Wired/Button");
    GameObject* b = Templates::Instantiate(w, "Wired/Button");
    ASSERT_TRUE(a && b);
    auto* sa = a->GetComponent<TplSwitch>();
    auto* sb = b->GetComponent<TplSwitch>();
    // Searched from each instance's own root, because both roots carry the same name and a path
    // from the world could not tell them apart.
    auto* la = a->transform()->Find("Lamp")->gameObject()->GetComponent<TplLamp>();
    auto* lb = b->transform()->Find("Lamp")->gameObject()->GetComponent<TplLamp>();
    // One entry each: the second instantiation must not add to the first one's event.
    ASSERT_EQ(sa->onPress.entries().size(), 1u);
    ASSERT_EQ(sb->onPress.entries().size(), 1u);
    EXPECT_EQ(sa->lamp.Get(), la);
    EXPECT_EQ(sb->lamp.Get(), lb);

    sa->Press();
    EXPECT_EQ(la->hits, 1);
    EXPECT_TRUE(la->lit) << "useEventArg passes the event's true";
    EXPECT_EQ(lb->hits, 0);
    EXPECT_FALSE(lb->lit);
    // Unequal press counts, one and two, would expose a lamp wired to the wrong switch.
    sb->Press();
    sb->Press();
    EXPECT_EQ(la->hits, 1);
    EXPECT_EQ(lb->hits, 2);
}

TEST_F(Wiring, NestedInstancesWireOnceAndOverridesReplaceTheNestedValues) {
    World w;
    GameObject* panel = Templates::Instantiate(w, "Wired/Panel");
    ASSERT_NE(panel, nullptr);
    // The default options add "(Clone)" to the root's name only; children keep theirs.
    auto* first = Comp<TplSwitch>(w, "Panel(Clone)/First");
    auto* second = Comp<TplSwitch>(w, "Panel(Clone)/Second");
    auto* firstLamp = Comp<TplLamp>(w, "Panel(Clone)/First/Lamp");
    auto* secondLamp = Comp<TplLamp>(w, "Panel(Clone)/Second/Lamp");
    auto* counter = Comp<TplLamp>(w, "Panel(Clone)/Counter");
    ASSERT_TRUE(first && second && firstLamp && secondLamp && counter);

    // The override took the place of the nested value: one entry, to the counter.
    ASSERT_EQ(second->onPress.entries().size(), 1u);
    EXPECT_EQ(second->onPress.entries()[0].receiver.Get(), counter);
    EXPECT_EQ(second->count, 2);
    EXPECT_EQ(first->count, 0);
    second->Press();
    // total changes only in Add, so the single press delivered the entry's argument, 5. The nested
    // lamp's hits stay 0 because its entry was replaced.
    EXPECT_EQ(counter->total, 5);
    EXPECT_EQ(secondLamp->hits, 0);
    EXPECT_TRUE(secondLamp->lit) << "fields not overridden keep the nested wiring";

    // The outer switch reaches into the first instance.
    auto* outer = panel->GetComponent<TplSwitch>();
    EXPECT_EQ(outer->target.Get(), firstLamp->gameObject());
    ASSERT_EQ(outer->lamps.size(), 3u);
    EXPECT_EQ(outer->lamps[0].Get(), firstLamp);
    EXPECT_EQ(outer->lamps[1].Get(), secondLamp);
    EXPECT_EQ(outer->lamps[2].Get(), counter);
    outer->Press();
    EXPECT_EQ(firstLamp->hits, 1);
    // presses changes only in Press, so the outer event called the first button's own Press, which
    // in turn hit that button's lamp once.
    EXPECT_EQ(first->presses, 1);

    // Extra components go on the nested root, after its own.
    auto lamps = second->gameObject()->GetComponents<TplLamp>();
    // GetComponents looks at this object alone; the lamp on the child named Lamp is not counted.
    ASSERT_EQ(lamps.size(), 1u);
    EXPECT_EQ(lamps[0]->tag, "extra");
    EXPECT_EQ(second->transform()->localPosition(), (Vec3{2, 0, 0}));

    // A second panel is independent of the first.
    GameObject* panel2 = Templates::Instantiate(w, "Wired/Panel");
    ASSERT_NE(panel2, nullptr);
    panel2->GetComponent<TplSwitch>()->Press();
    EXPECT_EQ(firstLamp->hits, 1);
    // Reached through panel2, as both panels now share one name. Each first lamp has one hit, from
    // its own panel's press.
    EXPECT_EQ(panel2->transform()->Find("First/Lamp")->gameObject()->GetComponent<TplLamp>()->hits, 1);
}

TEST_F(Wiring, OuterOverridesWinOverAVariantsOverrides) {
    World w;
    GameObject* shelf = Templates::Instantiate(w, "Wired/Shelf");
    ASSERT_NE(shelf, nullptr);
    GameObject* big = w.FindByPath("Shelf(Clone)/BigButton");
    ASSERT_NE(big, nullptr);
    auto* s = big->GetComponent<TplSwitch>();
    EXPECT_EQ(s->count, 7);
    EXPECT_EQ(s->label, "big");
    EXPECT_EQ(big->transform()->localPosition(), (Vec3{3, 1, 0}));
    EXPECT_EQ(big->transform()->localScale(), (Vec3{2, 2, 1})) << "a partial transform keeps the rest";
    s->Press();
    // The event still finds its lamp after passing through both levels of nesting.
    EXPECT_EQ(big->transform()->Find("Lamp")->gameObject()->GetComponent<TplLamp>()->hits, 1);
}

TEST_F(Wiring, ForwardReferencesAndEveryValueKindAreSetBeforeAwake) {
    World w;
    GameObject* root = Templates::Instantiate(w, "Refs/Forward");
    ASSERT_NE(root, nullptr);
    GameObject* late = w.FindByPath("Root(Clone)/Late");
    ASSERT_NE(late, nullptr);
    auto lateLamps = late->GetComponents<TplLamp>();
    // Both lamps must exist before they are indexed below.
    ASSERT_EQ(lateLamps.size(), 2u);
    auto* s = root->GetComponent<TplSwitch>();
    EXPECT_EQ(s->count, 3);
    EXPECT_FLOAT_EQ(s->delay, 0.5f);
    EXPECT_EQ(s->label, "hello");
    EXPECT_EQ(s->tint, Color::Red());
    EXPECT_EQ(s->mode, ETplMode::Steady);
    EXPECT_EQ(s->offset, (Vec3{1, 2, 0}));
    EXPECT_EQ(s->target.Get(), late);
    EXPECT_EQ(s->anchor.Get(), late->transform()) << "a component id names its object's transform";
    EXPECT_EQ(s->lamp.Get(), lateLamps[0]) << "an object names its first component of the wanted type";
    ASSERT_EQ(s->lamps.size(), 3u);
    EXPECT_EQ(s->lamps[0].Get(), lateLamps[0]);
    // An empty element keeps its place in the list, so the lamp after it stays at index 2.
    EXPECT_EQ(s->lamps[1].Get(), nullptr);
    EXPECT_EQ(s->lamps[2].Get(), lateLamps[1]);
    EXPECT_EQ(s->sound.path, "Sound/click");
    EXPECT_TRUE(root->GetComponent<TplLamp>()->peerSeenInAwake);

    s->Press();
    EXPECT_FALSE(late->activeSelf()) << "SetActive entry on a game object";
    // One press runs several entries: the object is switched off and its second lamp receives 4.
    EXPECT_EQ(lateLamps[1]->total, 4);

    Transform* t = late->transform();
    EXPECT_EQ(t->localPosition(), (Vec3{1, 2, 3}));
    // The angle is allowed a rounding error of 0.001, while position and scale must match exactly.
    EXPECT_NEAR(t->localEulerAngles().z, 90, 1e-3);
    EXPECT_EQ(t->localScale(), (Vec3{2, 3, 1}));
}

TEST_F(Wiring, LifecycleRunsAfterWiringInTreeOrderAndSkipsInactiveObjects) {
    World w;
    ASSERT_NE(Templates::Instantiate(w, "Life/Hidden"), nullptr);
    EXPECT_TRUE(g_life.empty()) << "an inactive root wakes nothing";
    GameObject* hidden = w.FindByPath("Hidden(Clone)");
    // Activation wakes the parent before the child, and each object gets Awake and OnEnable
    // together before the next one starts.
    hidden->SetActive(true);
    EXPECT_EQ(g_life,
              (std::vector<std::string>{"hidden.Awake", "hidden.OnEnable", "inner.Awake", "inner.OnEnable"}));
}

TEST_F(Wiring, InstantiateOptionsPlaceAndNameTheRoot) {
    World w;
    GameObject* parent = w.CreateObject("Holder");
    // An offset parent makes local and world positions differ, so a mix-up of the two shows.
    parent->transform()->SetLocalPosition({10, 0, 0});
    InstantiateOptions local;
    local.parent = parent->transform();
    local.cloneSuffix = false;
    GameObject* a = Templates::Instantiate(w, "Wired/Shelf", local);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name(), "Shelf");
    EXPECT_EQ(a->transform()->parent(), parent->transform());
    // The holder's 10 plus the button's 3 gives x = 13; the shelf itself adds nothing.
    EXPECT_EQ(w.FindByPath("Holder/Shelf/BigButton")->transform()->position(), (Vec3{13, 1, 0}));

    // A copy, so the parent and the missing suffix carry over.
    InstantiateOptions world = local;
    world.worldPositionStays = true;
    GameObject* b = Templates::Instantiate(w, "Wired/BigButton", world);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->transform()->position(), (Vec3{0, 0, 0}));
    // To stay at world x = 0 under a parent at 10, the local x must become 0 - 10 = -10.
    EXPECT_EQ(b->transform()->localPosition(), (Vec3{-10, 0, 0}));
}

TEST_F(Wiring, NamedReferencesComeFromTheGame) {
    World w;
    // Known but unset: the reference is empty.
    GameObject* f = Templates::Instantiate(w, "Refs/Unit");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->GetComponent<TplSwitch>()->target.Get(), nullptr);

    GameObject* unit = w.CreateObject("Unit");
    // Added before the template is instantiated, so that the lamp reference has a component to
    // find.
    auto* lamp = unit->AddComponent<TplLamp>();
    // The lambda refers to a local variable; the fixture's TearDown clears it after the test.
    Templates::SetNamedRef("$unit", [&] { return unit; });
    f = Templates::Instantiate(w, "Refs/Unit");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->GetComponent<TplSwitch>()->target.Get(), unit);
    // One named object serves both fields: target takes the object, lamp takes its TplLamp.
    EXPECT_EQ(f->GetComponent<TplSwitch>()->lamp.Get(), lamp);
}

}  // namespace
}  // namespace loo::test
