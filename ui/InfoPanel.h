#pragma once
// The info panel (name and version, delete the level progress, the players' chat
// group), the join-us panel, and JoinQQ, a button that opens the chat group.
#include "engine/gui/Text.h"
#include "ui/BasePanelUI.h"

namespace loo {

// Opens the players' chat-group page ("JoinQQUrl" in the settings).
void OpenJoinQQ();

class InfoPanel : public BasePanelUI {
    LOO_COMPONENT(InfoPanel, BasePanelUI)
public:
    static void Bind(TypeBuilder<InfoPanel>& b);

    // Fixed texts: the box does not follow the language.
    static constexpr const char* kResetQuestion = "是否删除游戏存档";
    static constexpr const char* kResetOk = "删除";
    static constexpr const char* kResetCancel = "取消";

    Ref<Button> buttonReset;
    Ref<Button> buttonQQ;
    Ref<Text> nameVersionText;
    Ref<Text> ideaText;
    TransformRef nativeAdsParent;

    void Init() override;
    void BtnEvent() override;
    void Show() override;
    using BasePanelUI::Show;
    void Hide() override;
    void OnInfoBtnClick();
    void OnQQ();
};

class JoinUsPanel : public BasePanelUI {
    LOO_COMPONENT(JoinUsPanel, BasePanelUI)
public:
    static void Bind(TypeBuilder<JoinUsPanel>& b);

    Ref<Button> buttonQQ;

    void Init() override;
    void BtnEvent() override;
    void Hide() override;
};

class JoinQQ : public Behaviour {
    LOO_COMPONENT(JoinQQ, Behaviour)
public:
    static void Bind(TypeBuilder<JoinQQ>& b);

    Ref<Button> btn;

    void BtnEvent();
    void Start() override { BtnEvent(); }
};

}  // namespace loo
