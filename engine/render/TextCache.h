#pragma once
// Rendered lines of text kept as textures, so a label does not re-rasterise
// every frame. Lines are rasterised white and tinted at draw time, so one
// entry serves every colour. Least recently used entries go first when the
// byte or count bound is passed.
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/RenderTypes.h"
#include "engine/render/Texture.h"

struct SDL_Renderer;

namespace loo {

class RenderContext;

class TextCache {
public:
    struct Stats {
        uint64_t hits = 0;
        uint64_t misses = 0;  // each miss rasterised one line
        size_t entries = 0;
        size_t bytes = 0;
    };

    explicit TextCache(RenderContext& ctx, size_t maxBytes = 32u << 20, size_t maxEntries = 1024);

    // One line (no '\n') at a pixel size; nullptr for empty text or no font.
    TexturePtr Line(std::string_view utf8, int px, TextStyle style = TextStyle::Normal);

    const Stats& stats() const { return m_stats; }
    void Clear();
    void SetBounds(size_t maxBytes, size_t maxEntries);

private:
    struct Key {
        std::string text;
        int px;
        TextStyle style;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        Key key;
        TexturePtr tex;
    };
    void Trim();

    RenderContext& m_ctx;
    size_t m_maxBytes, m_maxEntries;
    std::list<Entry> m_lru;  // front = most recent
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> m_map;
    Stats m_stats;
};

}  // namespace loo
