#pragma once
// The level-select panel: one tile per level of the catalogue, with lock, passed
// and gift marks; tiles are made on the first show and reused.
#include <vector>

#include "engine/gui/Text.h"
#include "engine/math/Vec.h"
#include "ui/BasePanelUI.h"
#include "ui/LevelItem.h"
#include "ui/UIAssets.h"

namespace loo {

class LevelPanel : public BasePanelUI {
    LOO_COMPONENT(LevelPanel, BasePanelUI)
public:
    static void Bind(TypeBuilder<LevelPanel>& b);

    static constexpr const char* kLevelItemTemplate = "UI/LevelItem";

    Ref<Button> buttonMain;
    Ref<Button> buttonMore;
    TransformRef gridTsf;
    Ref<Text> totalStarText;
    std::vector<Ref<LevelItem>> levelItems;
    UITemplateRef levelItemTemplate;
    Vec3 toiletPos{-8, -2.1f, 0};
    Vec3 unitPos{8.83f, -3.11f, 0};

    void Init() override;
    void BtnEvent() override;
    void Show() override;
    using BasePanelUI::Show;

    void UpdateLevelItems();
    LevelItem* CreateLevelItem();

private:
    void OnMain();
    void OnMore();
};

}  // namespace loo
