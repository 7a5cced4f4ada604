#pragma once
// The bootstrap object of the start-up scene: frame rate, screen kept on, the
// build's channel from the host, the catalogue of the maker's titles, then the
// hand-over to the ad manager (which asks for consent first). Lives for the run.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Bind.h"
#include "game/PeloGameData.h"
#include "game/core/Singleton.h"

namespace loo {

class Main : public Singleton<Main> {
    LOO_COMPONENT(Main, Behaviour)
public:
    static void Bind(TypeBuilder<Main>& b);

    static constexpr int m_targetFrameRate = 30;

    bool isDebug = true;
    std::string showVersion;
    std::string startShowVersion;
    std::string identifier;
    int curVersion = 0;
    EGameType gameType = EGameType::None;
    EChannelType channelType = EChannelType::None;
    int enterGameNumber = 0;

    // The catalogue and the link choice (shared with panels that run without Main).
    MainMarket market;
    std::vector<PeloGameData>& peloGameDataList() { return market.peloGameDataList; }
    std::optional<PeloGameData>& curGameData() { return market.curGameData; }

    // The host's channel string (empty without the host); sets channelType and the label.
    std::string GetChannel();
    void SetCurGameType(EGameType type);
    void SetEnterGameNumber();

    void InitPeloGameData();
    const PeloGameData* GetPeloGameData(EGameType type) const;
    const PeloGameData* GetCurPeloGameData();
    // A random entry of another title; none when the catalogue has no other title.
    const PeloGameData* GetRandomPeloGameData() const;
    bool OpenGameOnMarket(const PeloGameData* data, bool isVantu);
    bool OpenCurGameOnMarket(bool isVantu);

    void AndroidNativeShare(const std::string& shareText);
    void CallVantuFcm();
    std::string GetVantuGameId() const;

    void OpenAgeTip();
    void OpenUserAgreement();
    void OpenPrivacy();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void SyncMarket();
};

}  // namespace loo
