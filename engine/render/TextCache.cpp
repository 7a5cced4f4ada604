/*
 * Returns a texture for a line of text, rasterising it only when the same text, pixel size and
 * style are not already held. Line looks in m_map, whose iterators point into the recency list
 * m_lru; a hit moves the entry to the front, a miss adds one there and lets Trim drop the oldest.
 * Map, list and byte count must change together.
 */
#include "engine/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <functional>

#include "engine/render/Font.h"
#include "engine/render/RenderContext.h"

namespace loo {

size_t TextCache::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<std::string>{}(k.text);
    // Collisions cost only an extra comparison, because Key equality checks all three fields.
    return h ^ (size_t(k.px) * 0x9E3779B97F4A7C15ull) ^ (size_t(k.style) << 7);
}

TextCache::TextCache(RenderContext& ctx, size_t maxBytes, size_t maxEntries)
    : m_ctx(ctx), m_maxBytes(maxBytes), m_maxEntries(maxEntries) {}

TexturePtr TextCache::Line(std::string_view utf8, int px, TextStyle style) {
    if (utf8.empty() || px <= 0) return nullptr;
    // The key owns a copy of the text, which also supplies the terminating zero that SDL_ttf needs
    // and a string_view may lack.
    Key key{std::string(utf8), px, style};
    if (auto it = m_map.find(key); it != m_map.end()) {
        ++m_stats.hits;
        m_lru.splice(m_lru.begin(), m_lru, it->second);
        return it->second->tex;
    }
    TTF_Font* f = Font::Get(px, style);
    if (!f) return nullptr;
    ++m_stats.misses;
    // White, so the colour is a tint at draw time; Blended gives straight alpha.
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, key.text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return nullptr;
    // Bold is the stroked outline (see Font::Get) with the plain glyphs laid inside it.
    if (int o = TTF_GetFontOutline(f); o > 0) {
        TextStyle plain = style == TextStyle::BoldItalic ? TextStyle::Italic : TextStyle::Normal;
        if (TTF_Font* fill = Font::Get(px, plain)) {
            if (SDL_Surface* inner = TTF_RenderUTF8_Blended(fill, key.text.c_str(), SDL_Color{255, 255, 255, 255})) {
                // Blending lets the clear parts of the inner glyphs leave the outline beneath them
                // intact.
                SDL_SetSurfaceBlendMode(inner, SDL_BLENDMODE_BLEND);
                // The outline adds o pixels on each side, so the plain glyphs start at (o, o) to
                // line up.
                SDL_Rect at{o, o, inner->w, inner->h};
                SDL_BlitSurface(inner, nullptr, s, &at);
                SDL_FreeSurface(inner);
            }
        }
    }
    TexturePtr tex = m_ctx.CreateTexture(s);
    SDL_FreeSurface(s);
    if (!tex) return nullptr;
    // The list entry copies the key first; the next line moves it away into the map.
    m_lru.push_front({key, tex});
    m_map.emplace(std::move(key), m_lru.begin());
    m_stats.bytes += tex->bytes();
    m_stats.entries = m_map.size();
    Trim();
    return tex;
}

void TextCache::Trim() {
    // Keep the newest entry even when it alone is over the bound.
    while (m_lru.size() > 1 && (m_stats.bytes > m_maxBytes || m_lru.size() > m_maxEntries)) {
        Entry& e = m_lru.back();
        m_stats.bytes -= e.tex->bytes();
        // Erased before pop_back, while e still refers to a live node.
        m_map.erase(e.key);
        m_lru.pop_back();
    }
    m_stats.entries = m_map.size();
}

void TextCache::Clear() {
    m_map.clear();
    m_lru.clear();
    m_stats.bytes = 0;
    m_stats.entries = 0;
}

void TextCache::SetBounds(size_t maxBytes, size_t maxEntries) {
    m_maxBytes = maxBytes;
    m_maxEntries = maxEntries;
    // Applied at once, so smaller bounds free textures without waiting for the next miss.
    Trim();
}

}  // namespace loo
