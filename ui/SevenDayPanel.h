#pragma once
// The seven-day reward: one claim of keys per calendar day along a seven-day table,
// doubled after a rewarded video. The series advances one day per claim, so a missed
// day does not break it; past the seventh day every claim gives the seventh's keys.
#include <vector>

#include "engine/gui/Text.h"
#include "ui/BasePanelUI.h"

namespace loo {

struct SevenDayItemData {
    int addCount = 0;
    int day = 0;
};

class SevenDayPanel;

// One day tile: its keys, its day label, and locked/claimed marks.
class SevenDayItem : public Behaviour {
    LOO_COMPONENT(SevenDayItem, Behaviour)
public:
    static void Bind(TypeBuilder<SevenDayItem>& b);

    Ref<Text> addCountText;
    Ref<Text> dayText;
    Ref<GameObject> lockObj;
    Ref<GameObject> getObj;
    Ref<SevenDayPanel> panel;  // set by the panel when it collects its tiles

    void Init(SevenDayItemData data);
};

class SevenDayPanel : public BasePanelUI {
    LOO_COMPONENT(SevenDayPanel, BasePanelUI)
public:
    static void Bind(TypeBuilder<SevenDayPanel>& b);

    Ref<Button> buttonGet;
    Ref<Button> buttonGetDouble;
    Ref<Text> alreadyGetTipText;
    Ref<Text> buttonGetText;
    Ref<Text> buttonGetDoubleText;
    std::vector<Ref<SevenDayItem>> sevenDayItems;
    std::vector<SevenDayItemData> itemDataList;
    bool isDouble = false;
    int curDayAddCount = 0;

    void Init() override;
    void InitData();
    static SevenDayItemData CreateSevenDayItemData(int day, int addCount);
    void BtnEvent() override;
    void Show() override;
    using BasePanelUI::Show;
    void UpdateRewardItems();
    void UpdateGetRewardBtn();
    void GetReward();

    void OnGet();
    void OnGetDouble();
};

}  // namespace loo
