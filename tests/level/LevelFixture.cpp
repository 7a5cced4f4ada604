/*
 * Sets up the process-wide state that a level test needs, builds a small game scene on demand and
 * reads results back. The constructor resets the device and developer mode, puts the fixtures on
 * the asset path and installs a new save store before it creates the world; the destructor takes
 * this apart with the world first. In between, a test calls Load or MakeGame, advances time with
 * Frames or Seconds, and checks the win and loss counters, Playing and CountLog. The clip files
 * are shared by the whole run, while store and world belong to one test.
 */
#include "tests/level/LevelFixture.h"
#include "tests/level/PropClips.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "actors/UnitAnimation.h"
#include "actors/UnitMovement.h"
#include "engine/audio/AudioClip.h"
#include "engine/device/Device.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/save/Prefs.h"
#include "engine/template/Template.h"
#include "game/GameCtrl.h"
#include "level/DevMode.h"
#include "services/SoundManager.h"

namespace fs = std::filesystem;

namespace loo::test {

void Recorder::Bind(TypeBuilder<Recorder>& b) {
    b.op("Note", &Recorder::Note)
        .op("NoteBool", &Recorder::NoteBool)
        .op("NoteTransform", &Recorder::NoteTransform);
}

void Recorder::NoteTransform(Transform* t) {
    // A null transform is recorded as "tf:" with nothing after it, so a test can tell it from no
    // call.
    calls.push_back("tf:" + (t ? t->gameObject()->name() : std::string()));
}

void FixedCondition::Bind(TypeBuilder<FixedCondition>& b) {
    b.field("answer", &FixedCondition::answer);
}

LOO_REGISTER(Recorder)
LOO_REGISTER(FixedCondition)

namespace {

// The clips the level events play, as short silent WAV files in a folder of this run.
const std::string& ClipRoot() {
    // Static, so the folder outlasts the single tests; the files are written once, on the first
    // call.
    static TempDir dir;
    static const std::string root = [] {
        fs::path p = dir.path() / "Sound";
        fs::create_directories(p);
        for (const char* name : {"Hei", "Success", "Failed", "Ding"})
            WriteSilentWav(p / (std::string(name) + ".wav"));
        AudioClip::AddAssetRoot(dir.path().string());
        return dir.path().string();
    }();
    return root;
}

const std::string kFixtures = std::string(LOO_SOURCE_DIR) + "/tests/level/fixtures";

}  // namespace

LevelTest::LevelTest() {
    // Called for its effect; the returned path is not needed here.
    ClipRoot();
    Templates::AddAssetRoot(kFixtures);
    Device::Reset();
    DevMode::SetEnabled(false);
    m_store = std::make_unique<SaveStore>();
    m_store->Open(m_dir / "save.db");
    SetPrefs(m_store.get());
    m_world = std::make_unique<World>();
}

LevelTest::~LevelTest() {
    // The world goes first, so its objects still find prefs and store while they are destroyed.
    // Prefs are unset before the store is freed, so they never point at a dead one.
    m_world.reset();
    SetPrefs(nullptr);
    m_store.reset();
    Templates::RemoveAssetRoot(kFixtures);
    DevMode::SetEnabled(false);
    Device::Reset();
}

GameObject* LevelTest::Load(const std::string& path) {
    std::vector<TemplateError> errors;
    InstantiateOptions opt;
    opt.cloneSuffix = false;  // paths in the tests name the root as written
    GameObject* root = Templates::Instantiate(world(), path, opt, &errors);
    for (auto& e : errors) ADD_FAILURE() << e.ToString();
    // Not fatal, as a fatal check cannot be used in a function that returns a value; the caller
    // may get null.
    EXPECT_NE(root, nullptr) << path;
    return root;
}

void LevelTest::Seconds(float seconds) {
    // Rounds up to whole frames: 0.65 s runs 20 of them. The 1e-6 keeps rounding errors in the
    // summed time from adding one more.
    double end = world().time().time + double(seconds) - 1e-6;
    while (world().time().time < end) world().Frame(1.0f / 30.0f);
}

void LevelTest::MakeGame(Vec3 target) {
    GameObject* ctrlGo = world().CreateObject("GameCtrl");
    ctrl = ctrlGo->AddComponent<GameCtrl>();

    GameObject* unitGo = world().CreateDetached("Unit");
    auto* rb = unitGo->AddComponent<Rigidbody2D>();
    rb->gravityScale = 0;  // the tests move the unit themselves
    rb->SetFreezeRotation(true);
    auto* box = unitGo->AddComponent<BoxCollider2D>();
    box->size = {0.7f, 0.9f};
    box->offset = {0, 0.45f};
    unit = unitGo->AddComponent<UnitMovement>();
    GameObject* animGo = world().CreateDetached("Anim", unitGo->transform());
    animGo->transform()->SetLocalPosition({0, 0.8f, 0});
    unitAnim = animGo->AddComponent<UnitAnimation>();
    // The unit joins the world with body, collider and picture already attached.
    world().Adopt(unitGo);
    unit->m_OnSuccess.AddListener(nullptr, "win", [this] { ++wins; });
    unit->m_OnFailed.AddListener(nullptr, "lose", [this] { ++losses; });

    GameObject* levelGo = world().CreateObject("Level");
    level = levelGo->AddComponent<GameLevel>();
    GameObject* seat = world().CreateObject("Seat", levelGo->transform());
    seat->transform()->SetPosition(target);
    level->posTarget = seat->transform();

    ctrl->curUnit = unit;
    ctrl->curUnitAnimation = unitAnim;
    ctrl->curGameLevel = level;
    // The three references above must be set before this frame, and the state after it, or the
    // controller's start would put it back to Menu.
    Frames(1);  // the controller starts (state Menu)
    ctrl->gameState = EGameState::Game;
}

int LevelTest::Playing(const std::string& name) const {
    SoundManager* sm = SoundManager::Peek();
    // Without a sound manager nothing can be playing.
    if (!sm) return 0;
    int n = 0;
    for (auto& ch : sm->audioChannels)
        if (AudioSource* s = ch.Get();
            s && s->isPlaying() && s->clip() && s->clip()->name() == "Sound/" + name)
            ++n;
    return n;
}

int LevelTest::CountLog(const std::string& line) const {
    // Counts lines that contain the text, not how often it occurs in them.
    return int(std::count_if(log.Lines().begin(), log.Lines().end(),
                             [&](const std::string& l) { return l.find(line) != std::string::npos; }));
}

}  // namespace loo::test
