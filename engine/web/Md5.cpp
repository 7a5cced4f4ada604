/*
 * Runs a byte string through OpenSSL's EVP digest calls and spells the raw result out as text; if
 * a step fails, the caller gets an empty string and the log an error.
 */
#include "engine/web/Md5.h"

#include <openssl/evp.h>

#include <memory>

#include "engine/core/Log.h"

namespace loo {

std::string Md5Hex(std::string_view data) {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1 ||
        EVP_DigestUpdate(ctx.get(), data.data(), data.size()) != 1 ||
        EVP_DigestFinal_ex(ctx.get(), digest, &len) != 1 || len != 16) {
        Log::Error("md5: digest failed");
        return {};
    }
    static const char* hex = "0123456789abcdef";
    std::string out(32, '0');
    for (unsigned i = 0; i < 16; ++i) {
        // The high half of the byte comes first: 0xA7 becomes 'a', then '7'.
        out[2 * i] = hex[digest[i] >> 4];
        out[2 * i + 1] = hex[digest[i] & 15];
    }
    return out;
}

}  // namespace loo
