/*
 * Looks string settings up in the app configuration on every call without keeping a copy; settings
 * that are no JSON object also read as empty instead of failing.
 */
#include "game/UConst.h"

#include "engine/app/AppConfig.h"

namespace loo {

std::string UConst::Setting(const char* key) {
    const auto& s = AppConfig::Get().settings;
    if (!s.is_object()) return {};
    auto it = s.find(key);
    if (it == s.end() || !it->is_string()) return {};
    return it->get<std::string>();
}

std::string UConst::PrivacyUrl() {
    return Setting("PrivacyUrl");
}
std::string UConst::PrivacyUrl_Google() {
    return Setting("PrivacyUrl_Google");
}
std::string UConst::UserAgreementUrl() {
    return Setting("UserAgreementUrl");
}

}  // namespace loo
