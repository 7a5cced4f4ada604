/*
 * Shows the rating request and sends the player to the page that suits the build's channel. Rate
 * takes the market, channel and game from Main when there is a live one, otherwise from
 * MainMarket::Current(). The Apple and Google channels go to the store, and the rest go to the
 * distribution platform's app.
 */
#include "ui/RateUsPanel.h"

#include "engine/core/Log.h"
#include "game/Main.h"
#include "platform/VantuManager.h"

namespace loo {

void RateUsPanel::Bind(TypeBuilder<RateUsPanel>& b) {
    b.field("rateButton", &RateUsPanel::rateButton)
        .field("contentText", &RateUsPanel::contentText)
        .op("Rate", &RateUsPanel::Rate);
}

void RateUsPanel::BtnEvent() {
    BasePanelUI::BtnEvent();
    // The store opens when the player asks for it, never by itself at set-up.
    if (Button* b = rateButton.Get()) b->onClick.AddListener(this, "Rate", [this] { Rate(); });
}

void RateUsPanel::Show() {
    if (Text* t = contentText.Get()) t->SetText(kContent);
    BasePanelUI::Show();
}

void RateUsPanel::Rate() {
    Main* m = Main::Peek();
    // A destroyed Main counts as none, so that none of its fields are read below.
    if (m && m->IsDestroyed()) m = nullptr;
    MainMarket market = m ? m->market : MainMarket::Current();
    EChannelType channel = m ? m->channelType : market.channelType;
    EGameType game = m ? m->gameType : market.gameType;
    if (channel == EChannelType::AppleStore || channel == EChannelType::GooglePlay) {
        if (m)
            m->OpenCurGameOnMarket(false);
        else
            market.OpenCurGameOnMarket(false);
        return;
    }
    VantuManager* v = VantuManager::Peek();
    if (!v || v->IsDestroyed()) {
        Log::Warn("RateUsPanel: no distribution platform manager; rating skipped");
        return;
    }
    // The platform has its own ids for games, so the game type is translated first.
    v->OpenOnVantuApp(VantuManager::GetVantuGameId(game));
}

LOO_REGISTER(RateUsPanel)

}  // namespace loo
