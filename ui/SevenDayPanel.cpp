#include "ui/SevenDayPanel.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/GameCtrl.h"
#include "platform/SDKManager.h"
#include "services/Localization.h"
#include "ui/PanelOps.h"
#include "ui/UISound.h"

namespace loo {

namespace {
void SetShown(GameObject* g, bool on) {
    if (g) g->SetActive(on);
}
template <class C>
void SetShown(const Ref<C>& r, bool on) {
    if (C* c = r.Get()) c->gameObject()->SetActive(on);
}
void SetLabel(const Ref<Text>& t, const std::string& s) {
    if (Text* text = t.Get()) text->SetText(s);
}
void Collect(Transform* t, std::vector<Ref<SevenDayItem>>& out) {
    for (SevenDayItem* item : t->gameObject()->GetComponents<SevenDayItem>()) out.emplace_back(item);
    for (Transform* c : t->children()) Collect(c, out);
}
}  // namespace

void SevenDayItem::Bind(TypeBuilder<SevenDayItem>& b) {
    b.field("addCountText", &SevenDayItem::addCountText)
        .field("dayText", &SevenDayItem::dayText)
        .field("lockObj", &SevenDayItem::lockObj)
        .field("getObj", &SevenDayItem::getObj);
}

void SevenDayItem::Init(SevenDayItemData data) {
    SetLabel(addCountText, fmt::format("+{}", data.addCount));
    SetLabel(dayText, Localization::Instance()->GetFormatString("seven_day", {data.day}));
    GameCtrl* g = PanelCtrl("SevenDayItem");
    int claimed = g ? g->curSevenRewardDay : 0;
    SetShown(lockObj.Get(), claimed < data.day);
    SetShown(getObj.Get(), claimed >= data.day);
    transform()->SetAsLastSibling();
    if (claimed + 1 == data.day)
        if (SevenDayPanel* p = panel.Get()) p->curDayAddCount = data.addCount;
}

void SevenDayPanel::Bind(TypeBuilder<SevenDayPanel>& b) {
    b.field("buttonGet", &SevenDayPanel::buttonGet)
        .field("buttonGetDouble", &SevenDayPanel::buttonGetDouble)
        .field("alreadyGetTipText", &SevenDayPanel::alreadyGetTipText)
        .field("buttonGetText", &SevenDayPanel::buttonGetText)
        .field("buttonGetDoubleText", &SevenDayPanel::buttonGetDoubleText)
        .state("isDouble", &SevenDayPanel::isDouble)
        .state("curDayAddCount", &SevenDayPanel::curDayAddCount)
        .op("GetReward", &SevenDayPanel::GetReward)
        .op("OnGet", &SevenDayPanel::OnGet)
        .op("OnGetDouble", &SevenDayPanel::OnGetDouble);
}

void SevenDayPanel::Init() {
    BasePanelUI::Init();
    Localization* loc = Localization::Instance();
    SetLabel(alreadyGetTipText, loc->GetString("seven_day_alreadyGet"));
    SetLabel(buttonGetText, loc->GetString("daily_coin_1"));
    SetLabel(buttonGetDoubleText, loc->GetString("daily_coin_2"));
    sevenDayItems.clear();
    Collect(transform(), sevenDayItems);
    for (auto& item : sevenDayItems) item->panel = this;
    InitData();
    Root()->SetActive(false);
}

void SevenDayPanel::InitData() {
    itemDataList.clear();
    constexpr int kKeys[7] = {1, 1, 1, 1, 2, 2, 2};
    for (int day = 1; day <= 7; ++day) itemDataList.push_back(CreateSevenDayItemData(day, kKeys[day - 1]));
}

SevenDayItemData SevenDayPanel::CreateSevenDayItemData(int day, int addCount) {
    return SevenDayItemData{addCount, day};
}

void SevenDayPanel::BtnEvent() {
    BasePanelUI::BtnEvent();
    if (Button* b = buttonGet.Get()) b->onClick.AddListener(this, "OnGet", [this] { OnGet(); });
    if (Button* b = buttonGetDouble.Get())
        b->onClick.AddListener(this, "OnGetDouble", [this] { OnGetDouble(); });
}

void SevenDayPanel::OnGet() {
    PlayClick();
    GetReward();
    Show();
}

void SevenDayPanel::OnGetDouble() {
    PlayClick();
    Ref<SevenDayPanel> self = this;
    SDKManager::Instance()->ShowRewardVideo([self] {
        SevenDayPanel* p = self.Get();
        if (!p) return;
        p->isDouble = true;
        p->GetReward();
        p->Show();
    });
}

void SevenDayPanel::Show() {
    BasePanelUI::Show();
    isDouble = false;
    UpdateRewardItems();
    UpdateGetRewardBtn();
}

void SevenDayPanel::UpdateRewardItems() {
    if (sevenDayItems.empty() || itemDataList.empty()) {
        Log::Error("item列表为空，或者数据列表数量为零");
        return;
    }
    if (sevenDayItems.size() != itemDataList.size()) {
        Log::Error("数据数量和Item数量不符");
        return;
    }
    for (size_t i = 0; i < sevenDayItems.size(); ++i)
        if (SevenDayItem* item = sevenDayItems[i].Get()) item->Init(itemDataList[i]);
    // Past the table no tile is the next day; without this a claim after a restart
    // would give nothing at all. The series goes on at the last day's keys.
    GameCtrl* g = PanelCtrl("SevenDayPanel");
    if (g && g->curSevenRewardDay >= int(itemDataList.size())) curDayAddCount = itemDataList.back().addCount;
}

void SevenDayPanel::UpdateGetRewardBtn() {
    GameCtrl* g = PanelCtrl("SevenDayPanel");
    bool claimed = !g || g->IsGetCurSevenDayReward();
    SetShown(buttonGet, !claimed);
    SetShown(buttonGetDouble, !claimed);
    SetShown(alreadyGetTipText, claimed);
}

void SevenDayPanel::GetReward() {
    GameCtrl* g = PanelCtrl("SevenDayPanel");
    if (!g) return;
    // One claim per calendar day, whichever way it is reached.
    if (g->IsGetCurSevenDayReward()) {
        Log::Warn("SevenDayPanel: today's reward is already claimed");
        return;
    }
    g->UpdateLastGetSevenDayRewardTime();
    g->UpdateSevenRewardDay(g->curSevenRewardDay + 1);
    g->AddKey(isDouble ? curDayAddCount * 2 : curDayAddCount);
}

LOO_REGISTER(SevenDayItem)
LOO_REGISTER(SevenDayPanel)

}  // namespace loo
