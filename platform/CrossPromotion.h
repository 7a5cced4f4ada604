#pragma once
// The maker's other titles in the game: title buttons placed in the scenes, the
// promotion tile, and the carousel panel with its entries.
#include <string>
#include <vector>

#include "engine/core/Bind.h"
#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "engine/gui/Text.h"
#include "game/PeloGameData.h"
#include "ui/BasePanelUI.h"

namespace loo {

class BackgroundFitter;

// The maker's titles' icon art, by the catalogue's icon name.
inline constexpr const char* kTitleIconFolder = "Art/UI/Titles/";
// The language key of a title's "Name" or "Intro" line: "Title_LooLogic_Intro".
std::string TitleTextKey(EGameType type, const char* part);

// Opens a title's store page; its button hides itself when the title is not in the catalogue.
class PeloGameButton : public Behaviour {
    LOO_COMPONENT(PeloGameButton, Behaviour)
public:
    static void Bind(TypeBuilder<PeloGameButton>& b);

    EGameType gameType = EGameType::None;
    Ref<Image> gameIcon;
    Ref<Text> nameText;
    Ref<Button> gameBtn;
    std::optional<PeloGameData> peloGameData;

    void Init();
    void OnButtonPress();
    void Start() override;
};

class PeloGameItem : public Behaviour {
    LOO_COMPONENT(PeloGameItem, Behaviour)
public:
    static void Bind(TypeBuilder<PeloGameItem>& b);

    bool isVantu = false;
    EGameType gameType = EGameType::None;
    std::optional<PeloGameData> data;
    Ref<Button> btn;
    Ref<Image> icon;
    Ref<Text> name;
    Ref<Text> introduce;
    Ref<Text> adText;

    void Init(const PeloGameData& d);
    void BtnEvent();
    void OnPress();
    void Start() override;

private:
    bool m_bound = false;
};

enum class ETipType { OPEN_URL = 0, APP_STORE = 1, QUN = 2 };

struct AdsPanelData {
    ETipType tipType = ETipType::OPEN_URL;
    std::string appID;
    std::string url;
    std::string imagePath;  // "UI/Art/AdsImage/" + the picture's name

    static AdsPanelData Make(ETipType type, const std::string& appId, const std::string& url,
                             const std::string& imageName);
    // The game's two entries: one of the maker's titles and the players' chat group.
    static std::vector<AdsPanelData> GameEntries();
};

class AdsPanel : public BasePanelUI {
    LOO_COMPONENT(AdsPanel, BasePanelUI)
public:
    static void Bind(TypeBuilder<AdsPanel>& b);

    static constexpr const char* kJoinGroup = "加群";
    static constexpr const char* kPlayFree = "免费玩";

    Ref<Button> leftButton;
    Ref<Button> rightButton;
    Ref<Button> freePlayButton;
    Ref<Text> freeButtonText;
    Ref<BackgroundFitter> background;
    std::vector<AdsPanelData> data;
    int curIndex = 0;

    void BtnEvent() override;
    void ShowAds();
    void UpdateBackground(int index);
    void UpdateFreeButton(int index);
    void Next();
    void Previous();
    void FreePlayBtnClick();
};

}  // namespace loo

LOO_ENUM(loo::ETipType, {"OPEN_URL", 0}, {"APP_STORE", 1}, {"QUN", 2})
