#pragma once
// Sprites: SVG (or PNG) art under assets/, named by their asset path without
// extension ("Art/Unit"). assets/Art/sprites.json gives each its pivot, pixels
// per world unit and optionally its native pixel size:
//
//   { "Art/Unit": { "file": "Art/Unit.svg", "pivot": [0.5, 0], "ppu": 100, "size": [70, 90] } }
//
// "file" defaults to the name plus .svg (then .png); pivot (0..1, from the
// bottom-left) defaults to the centre; ppu to 100; size to the SVG's own size at
// 96 dpi (its viewBox when it has no width/height). Art that is on disk but not
// in the manifest loads with those defaults.
//
// SVG is rasterised at the pixel size it is drawn at, rounded up to a size
// bucket so small scale changes reuse one texture.
#include <cstdint>
#include <list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/core/Codec.h"
#include "engine/math/Vec.h"
#include "engine/render/Texture.h"

struct SDL_Surface;

namespace loo {

class RenderContext;

struct SpriteAsset {
    static constexpr const char* kind = "sprite";
};
using SpriteRef = AssetRef<SpriteAsset>;

struct SpriteInfo {
    std::string name;
    std::string file;  // full path
    bool svg = true;
    Vec2 pivot{0.5f, 0.5f};  // 0..1 from the bottom-left
    float ppu = 100;         // texture pixels per world unit at native size
    Vec2 size;               // native size in pixels
    Vec2 worldSize() const { return size / ppu; }
};

// The folder holding assets/ content (default: env LOO_ASSETS, else the source tree's assets/).
class RenderAssets {
public:
    static void SetRoot(std::string dir);
    static const std::string& Root();
};

class SpriteLibrary {
public:
    struct Stats {
        uint64_t rasterised = 0;  // textures made (each a cache miss)
        uint64_t hits = 0;
        size_t entries = 0;
        size_t bytes = 0;
    };

    // root: the assets folder; empty means RenderAssets::Root(). Without a
    // context the library only describes sprites (no textures).
    explicit SpriteLibrary(RenderContext* ctx, std::string root = {}, size_t maxBytes = 128u << 20);

    // A describing-only library over RenderAssets::Root() (the template checker).
    // Follows SetRoot changes.
    static SpriteLibrary& Catalog();

    // The sprite's description; nullptr (logged once per name) when there is no such art.
    const SpriteInfo* Find(const std::string& name);
    // Whether the art exists, without logging (the template checker).
    bool Exists(const std::string& name);
    // Whether the art's file is there but cannot be read (logged once): it draws as nothing.
    bool Damaged(const std::string& name);

    // A texture of the sprite for drawing at about w x h pixels (bucketed);
    // nullptr when the sprite is missing or fails to load (logged once).
    TexturePtr Texture(const std::string& name, float w, float h);
    // At native size.
    TexturePtr Texture(const std::string& name);

    const Stats& stats() const { return m_stats; }
    const std::string& root() const { return m_root; }
    void Clear();
    // Re-reads the manifest (after art was added).
    void Reload();

    // The pixel scale a drawing scale is rounded up to: steps of 2^(1/8).
    static float BucketScale(float scale);

private:
    void LoadManifest();
    std::optional<SpriteInfo> Describe(const std::string& name);
    void Trim();

    RenderContext* m_ctx;
    std::string m_root;
    size_t m_maxBytes;
    bool m_manifestRead = false;
    std::map<std::string, SpriteInfo> m_manifest;              // entries named in sprites.json
    std::map<std::string, std::optional<SpriteInfo>> m_known;  // resolved (or known missing)
    std::set<std::string> m_reported;
    std::set<std::string> m_damaged;  // files there whose size cannot be read
    struct Entry {
        std::string name;
        int bucket;
        TexturePtr tex;
    };
    std::list<Entry> m_lru;
    std::map<std::pair<std::string, int>, std::list<Entry>::iterator> m_cache;
    Stats m_stats;
};

// Rasterises an SVG file into a w x h ARGB8888 surface with straight (not
// premultiplied) alpha; the document is fitted into the box keeping its aspect.
// Returns nullptr and sets err on failure. The caller frees the surface.
SDL_Surface* RasteriseSvgFile(const std::string& file, int w, int h, std::string* err = nullptr);
SDL_Surface* RasteriseSvgData(std::string_view data, int w, int h, std::string* err = nullptr);
// The SVG's own size in pixels at 96 dpi (its viewBox size when it has no width/height).
std::optional<Vec2> SvgIntrinsicSize(const std::string& file);

}  // namespace loo
