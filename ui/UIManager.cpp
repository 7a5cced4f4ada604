/*
 * Creates panels from templates and reuses them through panelDic, keyed by template name.
 * GetPanelBase looks there first; if the entry is missing or its panel destroyed, it calls Load
 * and registers the result with AddPanel. In both cases PlaceUnderCanvas then resets the panel's
 * place. Message boxes and game items bypass the cache, so a new object is made for each request.
 */
#include "ui/UIManager.h"

#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/template/Template.h"
#include "game/UConst.h"
#include "ui/MessageBoxUI.h"
#include "ui/MessageTipUI.h"

namespace loo {

void UIManager::Bind(TypeBuilder<UIManager>& b) {
    b.field("canvasScaler", &UIManager::canvasScaler)
        .field("rootCanvas", &UIManager::rootCanvas)
        .op("FitReferenceResolution", &UIManager::FitReferenceResolution)
        .op("RemovePanel", &UIManager::RemovePanel)
        .op("HideAllPanelWithout", &UIManager::HideAllPanelWithout)
        .op("ShowTip", &UIManager::ShowTip)
        .op("ShowMessage", &UIManager::ShowMessage);
}

void UIManager::Awake() {
    SetInstance(this);
}

void UIManager::OnDestroy() {
    // Cleared only while this object is the registered instance, so a manager that has since taken
    // its place stays registered.
    if (Peek() == this) SetInstance(nullptr);
}

void UIManager::Start() {
    FitReferenceResolution();
}

Vec2 UIManager::ReferenceResolutionFor(Vec2 screen) {
    // A square screen counts as landscape: 1080 x 1920 gives 750 x 1334, but 1000 x 1000 gives
    // 1334 x 750.
    return screen.y > screen.x ? Vec2{750, 1334} : Vec2{1334, 750};
}

void UIManager::FitReferenceResolution() {
    CanvasScaler* s = canvasScaler.Get();
    if (!s) {
        Log::Warn("UIManager: no canvas scaler; reference resolution left as it is");
        return;
    }
    s->referenceResolution = ReferenceResolutionFor(Screen::size());
}

Transform* UIManager::CanvasTransform() {
    if (Canvas* c = rootCanvas.Get()) return c->transform();
    // With no root canvas set, panels go under the manager's own object.
    return transform();
}

void UIManager::PlaceUnderCanvas(RectTransform* rt) {
    if (!rt) return;
    Transform* t = rt->transform();
    t->SetParent(CanvasTransform(), false);
    t->SetLocalPosition({0, 0, 0});
    t->SetLocalScale({1, 1, 1});
    // With stretched anchors a zero size delta makes the rect exactly as large as its parent.
    rt->SetSizeDelta({0, 0});
}

GameObject* UIManager::Load(const std::string& path) {
    std::vector<TemplateError> errors;
    InstantiateOptions opt;
    opt.parent = CanvasTransform();
    GameObject* go = Templates::Instantiate(world(), path, opt, &errors);
    if (!go) {
        Log::Error("UIManager: template {} cannot be loaded", path);
        for (auto& e : errors) Log::Error("  {}", e.ToString());
    }
    return go;
}

BasePanelUI* UIManager::GetPanelBase(const std::string& templateName) {
    BasePanelUI* panel = nullptr;
    if (auto it = panelDic.find(templateName); it != panelDic.end()) {
        BasePanelUI* p = it->second.Get();
        // An entry can remain after its panel was destroyed elsewhere; it then counts as missing
        // and the template is loaded again.
        if (p && !p->IsDestroyed() && !p->gameObject()->IsDestroyed()) panel = p;
    }
    if (!panel) {
        GameObject* go = Load(kPanelFolder + templateName);
        if (!go) return nullptr;
        panel = go->GetComponent<BasePanelUI>();
        if (!panel) {
            Log::Error("UIManager: template {}{} has no panel at its root", kPanelFolder, templateName);
            // The instance is not in panelDic yet, so nothing else here would remove it from the
            // canvas.
            world().DestroyImmediate(go);
            return nullptr;
        }
        panel->gameObject()->SetActive(true);
        AddPanel(templateName, panel);
    }
    PlaceUnderCanvas(panel->CurRectTransform());
    return panel;
}

// An entry already under this name is removed first and its panel destroyed, so a name stands for
// one panel at a time. Do not pass the panel that is already registered under the name: it would
// be destroyed and then stored again.
void UIManager::AddPanel(const std::string& templateName, BasePanelUI* panel) {
    while (panelDic.count(templateName)) RemovePanel(templateName);
    panelDic[templateName] = panel;
}

void UIManager::RemovePanel(const std::string& templateName) {
    auto it = panelDic.find(templateName);
    if (it == panelDic.end()) return;
    BasePanelUI* p = it->second.Get();
    // The pointer is read before this, because erasing invalidates the iterator. With the entry
    // gone first, a lookup made during the destruction does not find the dying panel.
    panelDic.erase(it);
    if (p && !p->gameObject()->IsDestroyed()) world().Destroy(p->gameObject());
}

void UIManager::HideAllPanelWithout(const std::string& withoutPanelName) {
    // A copy: a panel's Hide may ask the manager for another panel.
    auto entries = panelDic;
    // Panels that are not showing are skipped, so that their Hide has no side effects, such as
    // TipPanel's click sound. A name that is not in the cache spares none of them. Message boxes
    // are not cached and stay open.
    for (auto& [name, ref] : entries)
        if (name != withoutPanelName)
            if (BasePanelUI* p = ref.Get(); p && p->IsShow()) p->Hide();
}

MessageBoxUI* UIManager::GetMessageBoxUI() {
    GameObject* go = Load(std::string(kPanelFolder) + "MessageBoxUI");
    if (!go) return nullptr;
    auto* box = go->GetComponent<MessageBoxUI>();
    if (!box) {
        Log::Error("UIManager: UI/Panel/MessageBoxUI has no MessageBoxUI at its root");
        world().DestroyImmediate(go);
        return nullptr;
    }
    // The box's own object, so that the root and everything else of the box go with
    // it when OnClose destroys it (the root is the box's object or one of its children).
    PlaceUnderCanvas(box->CurRectTransform());
    return box;
}

Component* UIManager::GetGameItem(Transform* parentTsf) {
    InstantiateOptions opt;
    opt.parent = parentTsf ? parentTsf : CanvasTransform();
    std::vector<TemplateError> errors;
    GameObject* go = Templates::Instantiate(world(), kGameItemTemplate, opt, &errors);
    if (!go) {
        Log::Error("UIManager: template {} cannot be loaded", kGameItemTemplate);
        return nullptr;
    }
    go->transform()->SetLocalScale({1, 1, 1});
    go->transform()->SetLocalPosition({0, 0, 0});
    // The type is looked up by its registered name, so this code needs no header for it. An
    // unregistered name gives null, handled like a missing component.
    const TypeInfo* t = TypeRegistry::Get().Find("PeloGameItem");
    Component* item = t ? go->GetComponent(*t) : nullptr;
    if (!item) Log::Error("UIManager: {} has no PeloGameItem", kGameItemTemplate);
    return item;
}

SpriteRef UIManager::GetGameIcon(const std::string& iconName) {
    std::string path = std::string("UI/Art/ICON/") + iconName;
    // An empty name is rejected before the file lookup, as the path would then be just the folder.
    // Either an .svg or a .png is enough, and the returned reference holds the path without an
    // extension.
    bool exists = !iconName.empty() && (!Templates::AssetFile(path, ".svg").empty() ||
                                        !Templates::AssetFile(path, ".png").empty());
    if (!exists) {
        Log::Error("获取ICON 失败，icon名字 ： {}", iconName);
        return {};
    }
    return SpriteRef{path};
}

RectTransform* UIManager::GetRectTransform() {
    RectTransform* rt = RectTransform::Of(gameObject());
    if (!rt) Log::Error("GetManagerRecttransform is null");
    return rt;
}

void UIManager::ShowTip(const std::string& text) {
    if (auto* tip = GetPanel<MessageTipUI>(UConst::MessageTipUI_TemplateName)) tip->ShowTip(text, 2);
}

void UIManager::ShowMessage(const std::string& text) {
    // Unlike ShowTip, which reuses one cached panel, two calls here make two boxes.
    if (MessageBoxUI* box = GetMessageBoxUI()) box->ShowMessageOneBtn(text, nullptr, "");
}

LOO_REGISTER(UIManager)

}  // namespace loo
