/*
 * Leads the player to other titles through three pieces of UI: a button that looks its title up by
 * gameType, an item that is filled through Init, and a panel that pages through ad entries. Button
 * and item share the helpers for icon, text and market, which turn to Main when it exists and to
 * the MainMarket settings when not. Each keeps a copy of its title's data and acts on it when
 * pressed. In the panel, curIndex ties the picture, the button's label and the press to one entry.
 */
#include "platform/CrossPromotion.h"

#include "actors/ScreenFitting.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/device/Device.h"
#include "engine/template/Template.h"
#include "game/Main.h"
#include "game/UConst.h"
#include "platform/Util.h"
#include "platform/VantuManager.h"
#include "services/Localization.h"
#include "ui/UIManager.h"

namespace loo {

namespace {

bool ChineseDevice() {
    SystemLanguage l = Device::Language();
    return l == SystemLanguage::Chinese || l == SystemLanguage::ChineseSimplified ||
           l == SystemLanguage::ChineseTraditional;
}

// Main when the start-up scene made it; else this build's values from the settings.
const PeloGameData* Lookup(EGameType type, MainMarket& fallback) {
    if (Main* m = Main::Peek()) return m->GetPeloGameData(type);
    // The caller owns fallback, so data found in it outlives this call. Use the result only while
    // fallback exists.
    fallback = MainMarket::Current();
    return fallback.GetPeloGameData(type);
}

void OpenOnMarket(const PeloGameData* d) {
    if (Main* m = Main::Peek()) {
        m->OpenGameOnMarket(d, false);
        return;
    }
    MainMarket::Current().OpenGameOnMarket(d, false);
}

// The title's own icon art first; other names go the UI manager's way (and its log).
SpriteRef TitleIcon(const std::string& iconName) {
    std::string path = std::string(kTitleIconFolder) + iconName;
    // An empty name is ruled out first, as its path would be the bare folder.
    if (!iconName.empty() && !Templates::AssetFile(path, ".svg").empty()) return SpriteRef{path};
    return UIManager::Instance()->GetGameIcon(iconName);
}

// The title's text from the language tables when they have it; else the catalogue's.
std::string TitleText(EGameType type, const char* part, const std::string& fallback) {
    Localization* l = Localization::Peek();
    std::string key = TitleTextKey(type, part);
    return l && l->HasKey(key) ? l->GetString(key) : fallback;
}

EChannelType Channel() {
    if (Main* m = Main::Peek()) return m->channelType;
    return MainMarket::Current().channelType;
}

}  // namespace

std::string TitleTextKey(EGameType type, const char* part) {
    // The parts in use are "Name" and "Intro", so a key reads Title_, the enum name, then _Name or
    // _Intro.
    return std::string("Title_") + std::string(EnumName(type)) + "_" + part;
}

void PeloGameButton::Bind(TypeBuilder<PeloGameButton>& b) {
    b.field("gameType", &PeloGameButton::gameType)
        .field("gameIcon", &PeloGameButton::gameIcon)
        .field("nameText", &PeloGameButton::nameText)
        .field("gameBtn", &PeloGameButton::gameBtn)
        .op("OnButtonPress", &PeloGameButton::OnButtonPress);
}

void PeloGameButton::Start() {
    Init();
    if (Button* b = gameBtn.Get()) {
        // Drops every listener added before, so a press leads to one OnButtonPress.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(this, "OnButtonPress", [this] { OnButtonPress(); });
    }
}

void PeloGameButton::Init() {
    MainMarket fallback;
    const PeloGameData* d = Lookup(gameType, fallback);
    if (d) {
        // Copied, because the pointer may lead into fallback, which ends with this method, while
        // the press comes later.
        peloGameData = *d;
        if (Text* t = nameText.Get()) t->SetText(TitleText(d->gameType, "Name", d->name));
        if (Image* i = gameIcon.Get()) i->sprite = TitleIcon(d->iconName);
    } else {
        // Forgets an earlier title, so OnButtonPress has nothing to open.
        peloGameData.reset();
    }
    // A title missing from the catalogue hides its button.
    GameObject* go = gameBtn.Get() ? gameBtn->gameObject() : gameObject();
    go->SetActive(d != nullptr);
}

void PeloGameButton::OnButtonPress() {
    if (peloGameData) OpenOnMarket(&*peloGameData);
}

void PeloGameItem::Bind(TypeBuilder<PeloGameItem>& b) {
    b.field("isVantu", &PeloGameItem::isVantu)
        .field("gameType", &PeloGameItem::gameType)
        .field("btn", &PeloGameItem::btn)
        .field("icon", &PeloGameItem::icon)
        .field("name", &PeloGameItem::name)
        .field("introduce", &PeloGameItem::introduce)
        .field("adText", &PeloGameItem::adText)
        .op("OnPress", &PeloGameItem::OnPress);
}

void PeloGameItem::Start() {
    BtnEvent();
}

void PeloGameItem::BtnEvent() {
    // Start calls this too, and a second listener would open the title twice on one press.
    if (m_bound) return;
    m_bound = true;
    if (Button* b = btn.Get()) b->onClick.AddListener(this, "OnPress", [this] { OnPress(); });
}

void PeloGameItem::Init(const PeloGameData& d) {
    // Kept for OnPress, which can run long after the caller's data is gone.
    data = d;
    if (Text* t = name.Get()) t->SetText(TitleText(d.gameType, "Name", d.name));
    if (Text* t = introduce.Get()) t->SetText(TitleText(d.gameType, "Intro", d.introduce));
    if (Image* i = icon.Get()) i->sprite = TitleIcon(d.iconName);
    if (Text* t = adText.Get()) t->SetText(ChineseDevice() ? "广告" : "AD");
}

void PeloGameItem::OnPress() {
    if (!data) {
        Log::Error("data is null");
        return;
    }
    EChannelType c = Channel();
    bool storeBuild = c == EChannelType::AppleStore || c == EChannelType::GooglePlay;
    // On the two store channels isVantu has no effect and the title opens on the market. On other
    // channels it decides between the platform manager and the market.
    if (!storeBuild && isVantu) {
        VantuManager* v = VantuManager::Peek();
        if (!v) {
            Log::Warn("PeloGameItem: no platform manager to open the title with");
            return;
        }
        v->OpenOnVantuApp(VantuManager::GetVantuGameId(data->gameType));
        return;
    }
    OpenOnMarket(&*data);
}

AdsPanelData AdsPanelData::Make(ETipType type, const std::string& appId, const std::string& url,
                                const std::string& imageName) {
    // The image name becomes a full path here, so callers pass the bare name, such as "AdsGroup".
    return {type, appId, url, std::string(UConst::TipDataImagePath) + imageName};
}

std::vector<AdsPanelData> AdsPanelData::GameEntries() {
    return {Make(ETipType::OPEN_URL, "", UConst::Setting("MakerPageTapTap"), "AdsDravik"),
            Make(ETipType::QUN, "", UConst::Setting("QQGroupUrl"), "AdsGroup")};
}

void AdsPanel::Bind(TypeBuilder<AdsPanel>& b) {
    b.field("leftButton", &AdsPanel::leftButton)
        .field("rightButton", &AdsPanel::rightButton)
        .field("freePlayButton", &AdsPanel::freePlayButton)
        .field("freeButtonText", &AdsPanel::freeButtonText)
        .field("background", &AdsPanel::background)
        .state("curIndex", &AdsPanel::curIndex)
        .op("Next", &AdsPanel::Next)
        .op("Previous", &AdsPanel::Previous)
        .op("FreePlayBtnClick", &AdsPanel::FreePlayBtnClick);
}

void AdsPanel::BtnEvent() {
    // needs UIManager::adsDataArray: the panel builds the game's two entries itself.
    data = AdsPanelData::GameEntries();
    BasePanelUI::BtnEvent();
    if (Button* b = leftButton.Get()) b->onClick.AddListener(this, "Previous", [this] { Previous(); });
    if (Button* b = rightButton.Get()) b->onClick.AddListener(this, "Next", [this] { Next(); });
    if (Button* b = freePlayButton.Get())
        b->onClick.AddListener(this, "FreePlayBtnClick", [this] { FreePlayBtnClick(); });
}

void AdsPanel::ShowAds() {
    EnsureInit();
    // With no entries the panel is not shown at all.
    if (data.empty()) return;
    Show();
    // Opens on a random entry, so the player does not start at the first one each time.
    UpdateBackground(Random::Range(0, int(data.size())));
}

void AdsPanel::UpdateBackground(int index) {
    // The sign is tested before the cast, since -1 as size_t would be a huge number. A rejected
    // index leaves picture, label and curIndex as they were.
    if (index < 0 || size_t(index) >= data.size()) return;
    if (BackgroundFitter* f = background.Get()) f->SetImageSize(SpriteRef{data[size_t(index)].imagePath});
    curIndex = index;
    UpdateFreeButton(index);
}

void AdsPanel::UpdateFreeButton(int index) {
    if (index < 0 || size_t(index) >= data.size()) return;
    // A QUN entry offers to join the group; the other types share the play label.
    if (Text* t = freeButtonText.Get())
        t->SetText(data[size_t(index)].tipType == ETipType::QUN ? kJoinGroup : kPlayFree);
}

void AdsPanel::Next() {
    if (data.empty()) return;
    // Wraps at the end: with two entries, 0 goes to 1 and 1 back to 0.
    UpdateBackground(size_t(curIndex + 1) >= data.size() ? 0 : curIndex + 1);
}

void AdsPanel::Previous() {
    if (data.empty()) return;
    // Wraps the other way: with two entries, 0 goes to 1.
    UpdateBackground(curIndex <= 0 ? int(data.size()) - 1 : curIndex - 1);
}

void AdsPanel::FreePlayBtnClick() {
    if (curIndex >= 0 && size_t(curIndex) < data.size()) {
        const AdsPanelData& d = data[size_t(curIndex)];
        // Market entries are opened by appID and the rest by url. Both entries from GameEntries
        // have an empty appId and take the url way.
        if (d.tipType == ETipType::APP_STORE)
            Util::OpenOnMarket(d.appID);
        else
            Device::OpenURL(d.url);
    }
    // The panel closes on every press, even when curIndex fits no entry.
    OnClose();
}

LOO_REGISTER(PeloGameButton)
LOO_REGISTER(PeloGameItem)
LOO_REGISTER(AdsPanel)

}  // namespace loo
