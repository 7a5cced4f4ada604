#pragma once
// The panel manager on the root UI canvas: fits the canvas's reference resolution
// to the screen's orientation, loads panels by template name from "UI/Panel/" and
// keeps them in a cache, makes stand-alone message boxes, the cross-promotion tile
// and the title icons.
#include <map>
#include <string>

#include "engine/core/Bind.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/RectTransform.h"
#include "engine/render/Sprite.h"
#include "game/core/Singleton.h"
#include "ui/BasePanelUI.h"

namespace loo {

class MessageBoxUI;

class UIManager : public Singleton<UIManager> {
    LOO_COMPONENT(UIManager, Behaviour)
public:
    static void Bind(TypeBuilder<UIManager>& b);

    static constexpr const char* kPanelFolder = "UI/Panel/";
    static constexpr const char* kGameItemTemplate = "UI/Item/PeloGameItem";

    Ref<CanvasScaler> canvasScaler;
    Ref<Canvas> rootCanvas;
    std::map<std::string, Ref<BasePanelUI>> panelDic;

    // The reference resolution for a screen: 750 x 1334 when taller than wide, else 1334 x 750.
    static Vec2 ReferenceResolutionFor(Vec2 screen);
    // Sets the scaler's reference resolution for the current screen.
    void FitReferenceResolution();

    // The cached panel of that template, or a new one loaded from "UI/Panel/" + name;
    // placed under the root canvas and centred at every call. None when the template
    // cannot be loaded, has no panel, or its panel is not a T.
    template <class T = BasePanelUI>
    T* GetPanel(const std::string& templateName) {
        return dynamic_cast<T*>(GetPanelBase(templateName));
    }
    BasePanelUI* GetPanelBase(const std::string& templateName);
    void AddPanel(const std::string& templateName, BasePanelUI* panel);
    void RemovePanel(const std::string& templateName);
    void HideAllPanelWithout(const std::string& withoutPanelName);

    // A new message box, not cached.
    MessageBoxUI* GetMessageBoxUI();
    // A new cross-promotion tile under the parent (its PeloGameItem component).
    Component* GetGameItem(Transform* parentTsf);
    // The sprite "UI/Art/ICON/" + name; empty (logged) when there is none.
    SpriteRef GetGameIcon(const std::string& iconName);
    RectTransform* GetRectTransform();
    // Bindable shortcuts (the driver, wired events): the cached tip for 2 s; a new one-button box.
    void ShowTip(const std::string& text);
    void ShowMessage(const std::string& text);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // An instance of the template, or none (logged).
    GameObject* Load(const std::string& path);
    // Under the root canvas, at its centre, unscaled, with a zero size delta.
    void PlaceUnderCanvas(RectTransform* rt);
    Transform* CanvasTransform();
};

}  // namespace loo
