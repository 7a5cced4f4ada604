#include "tests/actors/ActorScene.h"

namespace loo::test {

ActorScene::ActorScene() : m_prevCtrl(GameCtrl::Peek()) {
    // The controller sits on an inactive object so that its start-up (music,
    // catalogue, panels) stays out of these tests; it is the single instance.
    GameObject* holder = world.CreateObject("GameCtrl");
    holder->SetActive(false);
    ctrl = holder->AddComponent<GameCtrl>();
    GameCtrl::SetInstance(ctrl);
    ctrl->gameState = EGameState::Game;
    Physics2D::SetGravity({0, -9.81f});
    floor = Platform("Floor", -30, 30, kFloorTop);
}

ActorScene::~ActorScene() {
    GameCtrl::SetInstance(m_prevCtrl);
}

GameObject* ActorScene::Platform(const std::string& name, float left, float right, float top) {
    GameObject* go = world.CreateObject(name);
    go->transform()->SetPosition({(left + right) / 2, top - 0.5f, 0});
    go->AddComponent<BoxCollider2D>()->size = {right - left, 1};
    return go;
}

GameObject* ActorScene::Body(const std::string& name, Vec2 feet) {
    GameObject* go = world.CreateObject(name);
    go->transform()->SetPosition({feet.x, feet.y, 0});
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->gravityScale = 12;
    rb->constraints = RigidbodyConstraints2D::FreezeRotation;
    auto* box = go->AddComponent<BoxCollider2D>();
    box->size = {0.7f, 0.9f};
    box->offset = {0, 0.45f};
    box->friction = 0;  // walking speed is the aim speed; floor friction would eat 12% of it
    return go;
}

GameLevel* ActorScene::Level(bool contrary) {
    GameObject* go = world.CreateObject("L_Test");
    auto* level = go->AddComponent<GameLevel>();
    level->isContrary = contrary;
    ctrl->curGameLevel = level;
    return level;
}

int ActorScene::FramesUntil(const std::function<bool()>& done, int limit, float dt) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return i;
        world.Frame(dt);
    }
    return limit;
}

}  // namespace loo::test
