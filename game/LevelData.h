#pragma once
#include <string>

namespace loo {

// One entry of the level catalogue.
struct LevelData {
    int id = 0;             // 1-based position in the catalogue
    std::string tip;        // the hint text, in the language active when the catalogue was built
    std::string levelName;  // the level template's name ("L_Guide")
};

// One shop offer.
struct ShopData {
    int id = 0;
    int price = 0;
    int count = 0;
    std::string productId;
};

}  // namespace loo
