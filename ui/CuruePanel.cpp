/*
 * Fills a grid with numbered bars whose heights follow a list of random values. Start builds the
 * list and CreateItems makes one bar per value, keeping references in itemList. UpdateItems later
 * draws new values and reuses those bars, matching bar to value by index.
 */
#include "ui/CuruePanel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/input/Input.h"
#include "engine/template/Template.h"

namespace loo {

void CurueItem::Bind(TypeBuilder<CurueItem>& b) {
    b.field("barImage", &CurueItem::barImage).field("indexText", &CurueItem::indexText);
}

void CurueItem::Init(int index, float value, Color color) {
    if (Text* t = indexText.Get()) t->SetText(std::to_string(index));
    if (Image* bar = barImage.Get()) {
        if (auto* rect = RectTransform::Of(bar->gameObject())) {
            Vec2 size = rect->sizeDelta();
            // Only the height carries the value; the width stays as the template set it.
            rect->SetSizeDelta({size.x, value});
        }
        bar->color = color;
    }
}

void CuruePanel::Bind(TypeBuilder<CuruePanel>& b) {
    b.field("times", &CuruePanel::times)
        .field("barColor", &CuruePanel::barColor)
        .field("grid", &CuruePanel::grid)
        .field("itemObj", &CuruePanel::itemObj)
        .state("valueList", &CuruePanel::valueList)
        .op("UpdateItems", &CuruePanel::UpdateItems);
}

void CuruePanel::Start() {
    // Cleared first, so the list holds exactly kCount values however often this runs.
    valueList.clear();
    for (int i = 0; i < kCount; ++i) valueList.push_back(float(i + Random::Range(1, 10)));
    CreateItems();
}

void CuruePanel::Update() {
    if (Input::GetKeyDown("U")) UpdateItems();
}

void CuruePanel::CreateItems() {
    Transform* parent = grid.Get();
    if (itemObj.path.empty() || !parent) {
        Log::Warn("CuruePanel: no bar template or grid");
        return;
    }
    InstantiateOptions opt;
    opt.parent = parent;
    for (size_t i = 0; i < valueList.size(); ++i) {
        GameObject* copy = Templates::Instantiate(world(), itemObj.path, opt);
        // Stops at the first failed copy, which leaves itemList shorter than valueList.
        if (!copy) return;
        copy->SetActive(true);
        copy->transform()->SetLocalScale({1, 1, 1});
        auto* item = copy->GetComponent<CurueItem>();
        if (!item) continue;
        // Labels count from 1 while the list counts from 0: index 4 with value 7 and times 2
        // becomes bar 5, 14 high.
        item->Init(int(i) + 1, valueList[i] * times, barColor);
        itemList.emplace_back(item);
    }
}

void CuruePanel::UpdateItems() {
    for (int i = 0; i < kCount && i < int(valueList.size()); ++i)
        valueList[size_t(i)] = float(i + Random::Range(0, 2));
    // If a copy failed or had no CurueItem, positions in the two lists no longer match, so the
    // bars keep their old look although the values have changed.
    if (itemList.size() != valueList.size()) return;
    for (size_t i = 0; i < itemList.size(); ++i)
        if (CurueItem* item = itemList[i].Get()) item->Init(int(i) + 1, valueList[i] * times, barColor);
}

LOO_REGISTER(CurueItem)
LOO_REGISTER(CuruePanel)

}  // namespace loo
