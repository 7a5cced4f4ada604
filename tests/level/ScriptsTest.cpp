// One-level puzzle scripts against the play panel's real controls and the event bus.
#include "actors/ButtonPress.h"
#include "engine/gui/DragHandle.h"
#include "engine/gui/RectTransform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/GameCtrl.h"
#include "game/core/EventManager.h"
#include "level/EventResult.h"
#include "level/scripts/L_DragUI.h"
#include "level/scripts/L_OneDoor6.h"
#include "level/scripts/Level7Dian.h"
#include "level/scripts/LevelBusEvents.h"
#include "level/scripts/LevelNoLongPressMoveBtn.h"
#include "level/scripts/LevelOneDoor3.h"
#include "level/scripts/LevelOneDoor4.h"
#include "tests/level/LevelFixture.h"
#include "tests/level/PropClips.h"
#include "ui/PlayPanel.h"

namespace loo::test {
namespace {

// A game with a play panel carrying the touch controls and the two drag handles.
class ScriptsTest : public LevelTest {
protected:
    // Each test gets a started game with the panel shown. Later checks that expect one listener on
    // a control are counting the panel's own, so wiring a further listener here would shift those
    // numbers.
    void SetUp() override {
        AddPropClips();
        MakeGame();
        GameObject* camGo = world().CreateObject("Main Camera");
        // The camera stands back along z. The drag tests convert screen points to world points
        // through this same camera.
        camGo->transform()->SetPosition({0, 0, -10});
        cam = camGo->AddComponent<Camera>();
        GameObject* panelGo = world().CreateObject("PlayPanel");
        panel = panelGo->AddComponent<PlayPanel>();
        left = world().CreateObject("Left", panelGo->transform())->AddComponent<ButtonPress>();
        right = world().CreateObject("Right", panelGo->transform())->AddComponent<ButtonPress>();
        jump = world().CreateObject("Jump", panelGo->transform())->AddComponent<ButtonDown>();
        tipDrag = world().CreateObject("Tip", panelGo->transform())->AddComponent<DragHandle>();
        pauseDrag = world().CreateObject("Pause", panelGo->transform())->AddComponent<DragHandle>();
        // Both handles start switched off, so a test that finds them enabled knows the script
        // under test did it.
        tipDrag->SetEnabled(false);
        pauseDrag->SetEnabled(false);
        panel->leftButtonPress = left;
        panel->rightButtonPress = right;
        panel->jumpBtnDown = jump;
        panel->dragTipBtn = tipDrag;
        panel->dragPauseBtn = pauseDrag;
        ctrl->playPanel = panel;
        Frames(1);
        panel->Show();  // the panel starts hidden; levels are played with it shown
    }
    // Returns a bare object. The caller adds the script and fills its fields, normally before
    // running the first frame.
    GameObject* Script(const std::string& name) { return world().CreateObject(name); }
    TextMesh* Text(const std::string& name, std::string text = "") {
        auto* t = world().CreateObject(name)->AddComponent<TextMesh>();
        t->text = std::move(text);
        return t;
    }
    // The press stays held until Up is called, which lets a test run time in between to make a
    // long hold.
    static void Down(ButtonPress* b) { b->OnPointerDown({}); }
    static void Up(ButtonPress* b) { b->OnPointerUp({}); }
    // Press and release in one call, because the jump tests need a tap and not a hold.
    static void Down(ButtonDown* b) {
        b->OnPointerDown({});
        b->OnPointerUp({});
    }

    Camera* cam = nullptr;
    PlayPanel* panel = nullptr;
    ButtonPress *left = nullptr, *right = nullptr;
    ButtonDown* jump = nullptr;
    DragHandle *tipDrag = nullptr, *pauseDrag = nullptr;
};

// The three numbers start at 1, 2 and 3, and each press of left, right or jump raises its own by
// one. The puzzle is solved when they are equal.
TEST_F(ScriptsTest, OneDoor6SolvesOnceAndThenFreezesItsText) {
    GameObject* go = Script("OneDoor6");
    auto* rec = go->AddComponent<Recorder>();
    auto* s = go->AddComponent<L_OneDoor6>();
    s->textMesh = Text("Numbers", "?");
    s->rightEvent.AddListener(rec, "Note", [rec] { rec->Note(); });
    // A whole frame passes with the placeholder intact, so starting the script must not write the
    // text.
    Frames(1);
    EXPECT_EQ(s->textMesh->text, "?") << "written first at a counted press";
    // Left goes from 1 to 2 while right is 2 and jump is 3, which gives "2=2=3".
    Down(left);
    EXPECT_EQ(s->textMesh->text, "2=2=3");
    Up(left);
    Down(left);
    Up(left);
    // The second left press made left 3. This one takes right from 2 to 3, so the three numbers
    // match and the event fires.
    Down(right);
    Up(right);
    EXPECT_EQ(s->textMesh->text, "3=3=3");
    EXPECT_EQ(rec->calls.size(), 1u);
    // The count behind the text keeps moving, from 3 to 4, but the solved text stays and the event
    // is not raised again.
    Down(jump);
    EXPECT_EQ(s->jumpNum, 4);
    EXPECT_EQ(s->textMesh->text, "3=3=3");
    EXPECT_EQ(rec->calls.size(), 1u);

    // The count is compared with its earlier value, so the check holds however many other
    // listeners the button has.
    size_t before = left->OnDownEvent.listenerCount();
    s->SetEnabled(false);
    EXPECT_EQ(left->OnDownEvent.listenerCount(), before - 1) << "only its own listener goes";
    EXPECT_EQ(jump->onButtonDown.listenerCount(), 1u) << "the panel's jump stays";
    // With the script disabled this press must not reach it, so leftNum keeps the 3 it had when
    // the puzzle was solved.
    Down(left);
    EXPECT_EQ(s->leftNum, 3);
}

// Puts four scripts that listen to the controls or the bus on one object, then checks that
// destroying the object takes back each registration while the panel's listeners survive.
TEST_F(ScriptsTest, ReleasedLevelLeavesNoListenersOnTheControlsOrTheBus) {
    GameObject* levelGo = Script("Level");
    levelGo->AddComponent<L_OneDoor6>()->textMesh = Text("Numbers");
    levelGo->AddComponent<LevelNoLongPressMoveBtn>();
    levelGo->AddComponent<Level5Mao>();
    levelGo->AddComponent<LevelLevelId>();
    Frames(1);
    auto* bus = PeloEvent::EventManager::Instance();
    // Proves the handler was there first. Without this, the zero after the release would also pass
    // if nothing had ever registered.
    EXPECT_EQ(bus->HandlerCount("Event_Get5Mao"), 1u);
    world().Destroy(levelGo);
    // The release is given a frame to finish before the listener counts are read.
    Frames(1);
    EXPECT_EQ(left->OnDownEvent.listenerCount(), 0u);
    EXPECT_EQ(right->m_voidEvent.listenerCount(), 1u) << "the panel's own move";
    EXPECT_EQ(jump->onButtonDown.listenerCount(), 1u);
    EXPECT_EQ(bus->HandlerCount("Event_Get5Mao"), 0u);
    EXPECT_EQ(bus->HandlerCount("Event_LevelId"), 0u);
    Down(left);  // would reach a dead script if a listener stayed
    Down(jump);
    bus->PushEvent("Event_LevelId", nullptr, nullptr);
    Frames(1);
}

// Follows the carry through all three fields: 6:59:58, then 6:59:59, then 7:00:00, where the clock
// finishes.
TEST_F(ScriptsTest, ClockFromSixFiftyNineFiftyEightReachesSevenAndStops) {
    GameObject* go = Script("Clock");
    auto* rec = go->AddComponent<Recorder>();
    auto* clock = go->AddComponent<Level7Dian>();
    // The time is set before any frame runs, so the first tick already counts on from 58.
    clock->hour = 6, clock->min = 59, clock->sec = 58;
    clock->hourText = Text("H"), clock->minText = Text("M"), clock->secText = Text("S");
    clock->triggerEvent.AddListener(rec, "Note", [rec] { rec->Note(); });
    // One tick falls within 1.5 seconds. It takes the seconds from 58 to 59 and leaves the hour at
    // "06".
    Seconds(1.5f);
    EXPECT_EQ(clock->secText->text, "59");
    EXPECT_EQ(clock->hourText->text, "06");
    // The total is now 2.1 seconds. The second tick wraps seconds and minutes from 59 to 0 and
    // carries the hour from 6 to 7.
    Seconds(0.6f);
    EXPECT_EQ(clock->hourText->text, "07");
    EXPECT_EQ(clock->minText->text, "00");
    EXPECT_EQ(clock->secText->text, "00");
    EXPECT_EQ(rec->calls.size(), 1u);
    // Reaching seven must also cancel the repeating call, which is looked up by its method name.
    EXPECT_FALSE(clock->IsInvoking("AddSec"));
    // Time for three more ticks. A schedule still alive would leave sec at 3.
    Seconds(3);
    EXPECT_EQ(clock->sec, 0);
    clock->AddNum();  // finished: nothing moves
    EXPECT_EQ(rec->calls.size(), 1u);
}

TEST_F(ScriptsTest, ClockBoxSelectsTheDigitAndASecondDoesNotScheduleATick) {
    // Each row gives the box's x and the time expected after one AddNum from 0:00:00.
    struct Case {
        float x;
        int hour, min, sec;
    } cases[] = {
        {-0.5f, 0, 0, 1}, {0.99f, 0, 0, 1}, {1, 0, 0, 0},  {-0.6f, 0, 1, 0},
        {-1.5f, 0, 1, 0}, {-1.6f, 1, 0, 0}, {-3, 1, 0, 0}, {-3.1f, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        GameObject* go = Script("Clock");
        auto* clock = go->AddComponent<Level7Dian>();
        GameObject* box = world().CreateObject("Box", go->transform());
        go->transform()->SetPosition({10, 0, 0});  // local x is what counts
        box->transform()->SetLocalPosition({c.x, 0, 0});
        clock->addBox = box;
        Frames(1);
        clock->AddNum();
        EXPECT_EQ(clock->hour, c.hour);
        EXPECT_EQ(clock->min, c.min);
        EXPECT_EQ(clock->sec, c.sec);
        // In the seconds rows sec goes from 1 to 3. If AddNum had started a schedule of its own,
        // the result would be higher.
        Seconds(2.05f);  // two ticks of its own schedule, none extra
        EXPECT_EQ(clock->sec, c.sec + 2);
        // Removed at once, so that this clock does not run on beside the one in the next case.
        world().DestroyImmediate(go);
    }
}

// Disabling must stop the repeating tick: two more seconds pass and sec stays at 1.
TEST_F(ScriptsTest, ClockStopsTickingWhenDisabled) {
    auto* clock = Script("Clock")->AddComponent<Level7Dian>();
    Seconds(1.05f);
    EXPECT_EQ(clock->sec, 1);
    clock->SetEnabled(false);
    Seconds(2);
    EXPECT_EQ(clock->sec, 1);
    // Numbers below ten get a leading zero. Longer ones are returned whole, so 123 is not cut to
    // two digits.
    EXPECT_EQ(Level7Dian::GetShowStr(7), "07");
    EXPECT_EQ(Level7Dian::GetShowStr(0), "00");
    EXPECT_EQ(Level7Dian::GetShowStr(10), "10");
    EXPECT_EQ(Level7Dian::GetShowStr(123), "123");
}

TEST_F(ScriptsTest, TappingIsSafeButAHoldLosesWhileStillHeld) {
    auto* result = level->gameObject()->AddComponent<EventResult>();
    auto* s = Script("NoLongPress")->AddComponent<LevelNoLongPressMoveBtn>();
    s->eventResult = result;
    Frames(1);
    Down(right);
    // Long enough for the timer to have counted past 0.3, yet still short of losing. The release
    // then sets the timer back to 0, so separate taps do not add up.
    Seconds(0.4f);
    EXPECT_GT(s->rightButtonPressTime, 0.3f);
    Up(right);
    Frames(1);
    EXPECT_EQ(losses, 0);
    EXPECT_EQ(s->rightButtonPressTime, 0);
    // One line for the whole press and release, not one for every frame held.
    EXPECT_EQ(CountLog("rightButtonPressTime : "), 1);
    Down(left);
    // No release is sent, so the loss must come from the hold itself and not from letting go.
    Seconds(0.6f);
    EXPECT_TRUE(left->isPress) << "still held";
    EXPECT_EQ(losses, 1);
    EXPECT_EQ(ctrl->gameState, EGameState::GameOver);
    // The button is still down and the hold grows to 1.1 seconds, but the same hold must not lose
    // the level twice.
    Seconds(0.5f);
    EXPECT_EQ(losses, 1) << "later frames lose no more";

    s->SetEnabled(false);
    EXPECT_EQ(left->m_voidEvent.listenerCount(), 1u) << "the panel's move stays";
    EXPECT_EQ(right->m_ExitEvent.listenerCount(), 1u);
}

// Adds four buttons in the order red, yellow, green, blue, a visible door and a hidden target. A
// button at rest shows its normal sprite, hides its pressed one and has its collider on.
class OneDoor3Test : public ScriptsTest {
protected:
    void SetUp() override {
        ScriptsTest::SetUp();
        door = world().CreateObject("Door");
        target = world().CreateObject("Target");
        target->SetActive(false);
        script = Script("OneDoor3")->AddComponent<LevelOneDoor3>();
        // The script has one field per colour. Listing their addresses in index order makes btn[i]
        // the button that BtnPress(i) works on.
        Ref<OneDoor3Btn>* slots[] = {&script->btnRed0, &script->btnYellow1, &script->btnGreen2,
                                     &script->btnBlue3};
        for (int i = 0; i < 4; ++i) {
            GameObject* go = world().CreateObject("Btn" + std::to_string(i));
            auto* b = go->AddComponent<OneDoor3Btn>();
            b->normal = world().CreateObject("Normal", go->transform())->AddComponent<SpriteRenderer>();
            b->press = world().CreateObject("Press", go->transform())->AddComponent<SpriteRenderer>();
            b->press->SetEnabled(false);
            b->boxCollider = go->AddComponent<BoxCollider2D>();
            btn[i] = b;
            *slots[i] = b;
        }
        script->doorObject = door;
        script->targetObject = target;
        Frames(1);
    }
    // Both sprites must have swapped. A button showing both or neither does not count as pressed,
    // which is why the reset test also checks the normal sprite directly.
    bool Pressed(int i) const { return btn[i]->press->enabled() && !btn[i]->normal->enabled(); }
    LevelOneDoor3* script = nullptr;
    OneDoor3Btn* btn[4] = {};
    GameObject *door = nullptr, *target = nullptr;
};

// A wrong press is only marked in isReset. The error sound and the reset wait until the player
// steps off.
TEST_F(OneDoor3Test, WrongButtonShowsPressedAndSteppingOffResetsAll) {
    // BtnPress stands for stepping on and ColliderExitLogic for stepping off. This correct pair
    // moves curIndex on to 1.
    script->BtnPress(0);
    script->ColliderExitLogic();
    EXPECT_FALSE(btn[0]->boxCollider->enabled()) << "red locked down";
    // Yellow, index 1, is due, so green is wrong. It still shows as pressed until the exit.
    script->BtnPress(2);
    EXPECT_TRUE(Pressed(2));
    EXPECT_TRUE(script->isReset);
    EXPECT_EQ(Playing("Error"), 0);
    script->ColliderExitLogic();
    EXPECT_EQ(Playing("Error"), 1);
    EXPECT_EQ(script->curIndex, 0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(Pressed(i)) << i;
        EXPECT_TRUE(btn[i]->normal->enabled()) << i;
        EXPECT_TRUE(btn[i]->boxCollider->enabled()) << i;
    }
    EXPECT_TRUE(door->activeSelf());
}

// The first three buttons leave the door shut. The fourth opens it on the press, without waiting
// for the exit.
TEST_F(OneDoor3Test, RightOrderOpensTheDoorAtTheBluePress) {
    for (int i = 0; i < 3; ++i) {
        script->BtnPress(i);
        script->ColliderExitLogic();
    }
    EXPECT_TRUE(door->activeSelf());
    script->BtnPress(3);
    EXPECT_FALSE(door->activeSelf());
    EXPECT_TRUE(target->activeSelf());
    EXPECT_EQ(Playing("OpenDoor"), 1);
    // Three exits came before these two, so curIndex ends at 5, beyond the last button index of 3.
    script->ColliderExitLogic();
    script->ColliderExitLogic();  // past the last button only counts
    EXPECT_EQ(script->curIndex, 5);
}

// -1 and 4 are the indices just outside 0 to 3. They must touch no button yet still mark the
// attempt for a reset.
TEST_F(OneDoor3Test, IndicesOutsideTheButtonsPressNothingButCountAsWrong) {
    for (int bad : {-1, 4}) {
        SCOPED_TRACE(bad);
        script->BtnPress(bad);
        EXPECT_TRUE(script->isReset);
        for (int i = 0; i < 4; ++i) EXPECT_FALSE(Pressed(i)) << i;
    }
    // The press sound belongs to a real button going down, so an index without a button makes
    // none.
    EXPECT_EQ(Playing("button"), 0);
}

// Only a single character from a to z has a successor, and z wraps to a. "{" is tested because it
// follows z in ASCII, so a loose upper bound would let it through.
TEST_F(ScriptsTest, NextLetterCyclesLowerCaseAndEmptiesEverythingElse) {
    const std::pair<std::string, std::string> cases[] = {
        {"a", "b"}, {"l", "m"}, {"y", "z"}, {"z", "a"}, {"L", ""}, {"ab", ""}, {"", ""}, {"1", ""}, {"{", ""},
    };
    for (auto& [in, out] : cases) EXPECT_EQ(LevelOneDoor4::GetNextLetter(in), out) << in;
}

// The texts start as l, o, c, k and must read o, p, e, n. Each call moves one letter forward.
TEST_F(ScriptsTest, LettersSpellingOpenOpenTheDoor) {
    auto* s = Script("OneDoor4")->AddComponent<LevelOneDoor4>();
    GameObject* door = world().CreateObject("Door");
    GameObject* target = world().CreateObject("Target");
    target->SetActive(false);
    s->doorObject = door;
    s->targetObject = target;
    s->lText = Text("L", "l");
    s->oText = Text("O", "o");
    s->cText = Text("C", "c");
    s->kText = Text("K", "k");
    // Three steps: l to m, m to n, n to o.
    for (int i = 0; i < 3; ++i) s->LText();
    EXPECT_EQ(s->lText->text, "o");
    s->OText();
    s->CText(), s->CText();
    // Two steps take k to m, one short of n, so the door must still be shut.
    for (int i = 0; i < 2; ++i) s->KText();
    EXPECT_TRUE(door->activeSelf()) << "o p e m";
    // m becomes n, the word is complete and the door opens within this same call.
    s->KText();
    EXPECT_FALSE(door->activeSelf());
    EXPECT_TRUE(target->activeSelf());
    EXPECT_EQ(Playing("OpenDoor"), 1);

    s->kText->text = "N";
    // The first call turns "N" into an empty text. The second starts from that empty text and must
    // leave it empty.
    s->KText();
    s->KText();
    EXPECT_EQ(s->kText->text, "") << "upper case empties and stays empty";
}

// No frame runs between a push and its check, so the handlers have to answer inside PushEvent.
TEST_F(ScriptsTest, BusScriptsAnswerTheirEventWhileEnabled) {
    GameObject* go = Script("Bus");
    auto* rec = go->AddComponent<Recorder>();
    auto* mao = go->AddComponent<Level5Mao>();
    auto* id = go->AddComponent<LevelLevelId>();
    mao->Get5MaoEvent.AddListener(rec, "mao", [rec] { rec->calls.push_back("mao"); });
    id->LevelIdEvent.AddListener(rec, "id", [rec] { rec->calls.push_back("id"); });
    Frames(1);
    auto* bus = PeloEvent::EventManager::Instance();
    bus->PushEvent("Event_Get5Mao", nullptr, nullptr);
    bus->PushEvent("Event_LevelId", nullptr, nullptr);
    EXPECT_EQ(rec->calls, (std::vector<std::string>{"mao", "id"}));
    mao->SetEnabled(false);
    id->SetEnabled(false);
    EXPECT_EQ(bus->HandlerCount("Event_Get5Mao"), 0u);
    EXPECT_EQ(bus->HandlerCount("Event_LevelId"), 0u);
    // Nobody is registered now, so the push must pass quietly and leave the two earlier calls as
    // they were.
    bus->PushEvent("Event_Get5Mao", nullptr, nullptr);
    EXPECT_EQ(rec->calls.size(), 2u);
    // Switching on again must register exactly once. A leftover from the first enable would make
    // the count 2.
    mao->SetEnabled(true);
    EXPECT_EQ(bus->HandlerCount("Event_Get5Mao"), 1u) << "one registration per enable";
}

TEST_F(ScriptsTest, DragUIBoxesFollowTheButtonsWhichGoBackOnDisable) {
    // The positions are set before the script is added, because those are the places the buttons
    // return to when it is disabled.
    tipDrag->transform()->SetPosition({100, 200, 0});
    pauseDrag->transform()->SetPosition({1200, 700, 0});
    GameObject* tipBox = world().CreateObject("TipBox");
    GameObject* pauseBox = world().CreateObject("PauseBox");
    auto* s = Script("DragUI")->AddComponent<L_DragUI>();
    s->tipBox = tipBox;
    s->pauseBox = pauseBox;
    // No frame has run yet, so adding the script is enough to switch the handles on.
    EXPECT_TRUE(tipDrag->enabled());
    EXPECT_TRUE(pauseDrag->enabled());
    tipDrag->transform()->SetPosition({400, 300, 0});  // the player drags it
    Frames(1);
    // These handles have no RectTransform, so the position itself is converted. Depth is not
    // compared, only x and y.
    Vec3 want = cam->ScreenToWorldPoint({400, 300, 0});
    EXPECT_NEAR(tipBox->transform()->position().x, want.x, 1e-4f);
    EXPECT_NEAR(tipBox->transform()->position().y, want.y, 1e-4f);
    // The pause button was not dragged, so its box must match the place it started from.
    Vec3 wantPause = cam->ScreenToWorldPoint({1200, 700, 0});
    EXPECT_NEAR(pauseBox->transform()->position().x, wantPause.x, 1e-4f);
    // Disabling undoes the drag from (400, 300) back to (100, 200) and switches the handles off
    // again.
    s->SetEnabled(false);
    EXPECT_EQ(tipDrag->transform()->position(), (Vec3{100, 200, 0}));
    EXPECT_FALSE(tipDrag->enabled());
    EXPECT_FALSE(pauseDrag->enabled());
}

TEST_F(ScriptsTest, DragUIBoxSitsUnderTheMiddleOfACornerPinnedButton) {
    // The play panel pins its buttons by their top-right corner.
    auto* rect = tipDrag->gameObject()->AddComponent<RectTransform>();
    // With the pivot at (1, 1) the position names the top-right corner, so the middle lies half
    // the size away, down and to the left.
    rect->SetPivot({1, 1});
    rect->SetSizeDelta({96, 96});
    GameObject* tipBox = world().CreateObject("TipBox");
    auto* s = Script("DragUI")->AddComponent<L_DragUI>();
    s->tipBox = tipBox;
    tipDrag->transform()->SetPosition({400, 300, 0});
    Frames(1);
    // Half of 96 is 48, so the middle of a button pinned at (400, 300) is (352, 252).
    Vec3 want = cam->ScreenToWorldPoint({352, 252, 0});
    EXPECT_NEAR(tipBox->transform()->position().x, want.x, 1e-4f);
    EXPECT_NEAR(tipBox->transform()->position().y, want.y, 1e-4f);
}

}  // namespace
}  // namespace loo::test
