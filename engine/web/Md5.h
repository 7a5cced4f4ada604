#pragma once
#include <string>
#include <string_view>

namespace loo {

// MD5 of the bytes of `data` as 32 lower-case hex digits (request signing, not security).
std::string Md5Hex(std::string_view data);

}  // namespace loo
