#pragma once
// Make three numbers equal with the move and jump controls.
#include "engine/core/Bind.h"
#include "engine/core/WiredEvent.h"
#include "engine/render/TextMesh.h"

namespace loo {

class L_OneDoor6 : public Behaviour {
    LOO_COMPONENT(L_OneDoor6, Behaviour)
public:
    static void Bind(TypeBuilder<L_OneDoor6>& b);

    int leftNum = 1;
    int rightNum = 2;
    int jumpNum = 3;
    Ref<TextMesh> textMesh;
    bool isRight = false;
    VoidEvent rightEvent;  // fired once when solved

    void OnEnable() override;
    void OnDisable() override;

private:
    void AddLeft();
    void AddRight();
    void AddJump();
    void UpdateTextMesh();
};

}  // namespace loo
