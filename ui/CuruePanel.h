#pragma once
// A development chart: 100 bars of random test values under a grid; U refills them.
#include <vector>

#include "engine/core/Bind.h"
#include "engine/math/Color.h"
#include "ui/UIAssets.h"

namespace loo {

class Image;
class Text;

class CurueItem : public Behaviour {
    LOO_COMPONENT(CurueItem, Behaviour)
public:
    static void Bind(TypeBuilder<CurueItem>& b);

    Ref<Image> barImage;
    Ref<Text> indexText;

    void Init(int index, float value, Color color);
};

class CuruePanel : public Behaviour {
    LOO_COMPONENT(CuruePanel, Behaviour)
public:
    static void Bind(TypeBuilder<CuruePanel>& b);

    static constexpr int kCount = 100;

    float times = 1;
    Color barColor = Color::White();
    TransformRef grid;
    // The bar template; copies are made from it (objects have no in-place copy).
    UITemplateRef itemObj;
    std::vector<float> valueList;
    std::vector<Ref<CurueItem>> itemList;

    void Start() override;
    void Update() override;
    void CreateItems();
    void UpdateItems();
};

}  // namespace loo
