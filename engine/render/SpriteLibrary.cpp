/*
 * Turns a sprite name into a description and then into a texture, doing the work on demand and
 * remembering the result. Texture goes through Find and Exists to Describe, which settles on a
 * file and a native size; found and missing names alike stay in m_known until Reload. Textures are
 * kept by name and size bucket in m_cache, whose values are iterators into the recency list m_lru,
 * so the two must change together. Pointers from Find lead into m_known and die with Reload.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/AssetPaths.h"
#include "engine/core/Log.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Sprite.h"

namespace loo {

namespace fs = std::filesystem;

namespace {

std::string& RootStore() {
    // Built on the first call, so a root asked for during static start-up is already a finished
    // string.
    static std::string root = AssetPaths::Assets();
    return root;
}

// Sprite names come from level data: keep them inside the assets folder.
bool SafeName(const std::string& n) {
    if (n.empty() || n.front() == '/' || n.find('\\') != std::string::npos ||
        n.find('\0') != std::string::npos)
        return false;
    // Parts are compared whole: "Art/a..b" passes, "Art/../b" does not.
    for (auto& part : fs::path(n))
        if (part == "..") return false;
    return true;
}

bool IsFile(const fs::path& p) {
    // With an error code the check answers false for an unreadable path instead of throwing.
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

bool EndsWith(const std::string& s, const char* ext) {
    size_t n = std::char_traits<char>::length(ext);
    return s.size() >= n && s.compare(s.size() - n, n, ext) == 0;
}

}  // namespace

void RenderAssets::SetRoot(std::string dir) {
    RootStore() = std::move(dir);
}
const std::string& RenderAssets::Root() {
    return RootStore();
}

// The root is copied here, so a later SetRoot does not reach this library; only Catalog() compares
// the two again.
SpriteLibrary::SpriteLibrary(RenderContext* ctx, std::string root, size_t maxBytes)
    : m_ctx(ctx), m_root(root.empty() ? RenderAssets::Root() : std::move(root)), m_maxBytes(maxBytes) {}

SpriteLibrary& SpriteLibrary::Catalog() {
    static SpriteLibrary lib(nullptr);
    if (lib.m_root != RenderAssets::Root()) {
        // Descriptions found under the old root must go before the new one is set. The manifest is
        // read again at the next lookup.
        lib.Reload();
        lib.m_root = RenderAssets::Root();
    }
    return lib;
}

float SpriteLibrary::BucketScale(float scale) {
    scale = std::clamp(scale, 1.0f / 64, 64.0f);
    // Works in eighths of a doubling: 1.5 gives log2 x 8 = 4.68, rounded up to 5, so 2^(5/8) =
    // 1.542. The small subtraction keeps a scale a hair above a step, such as 1.00001, from
    // jumping to the next one.
    float k = std::ceil(std::log2(scale) * 8.0f - 1e-3f);
    return std::exp2(k / 8.0f);
}

void SpriteLibrary::LoadManifest() {
    // Set before reading, so an absent or broken manifest is not tried again until Reload.
    m_manifestRead = true;
    fs::path file = fs::path(m_root) / "Art" / "sprites.json";
    std::ifstream in(file);
    if (!in) return;  // no manifest: every sprite takes the defaults
    // Parsing without exceptions: bad text comes back as a discarded value, tested below.
    json j = json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error("sprites: {} is not a JSON object; using defaults for every sprite", file.string());
        return;
    }
    for (auto& [name, e] : j.items()) {
        if (!e.is_object() || !SafeName(name)) {
            Log::Error("sprites: entry \"{}\" in sprites.json is not usable", name);
            continue;
        }
        SpriteInfo info;
        info.name = name;
        std::string rel = e.value("file", std::string());
        if (!rel.empty() && !SafeName(rel)) {
            Log::Error("sprites: \"{}\" names a file outside the assets: {}", name, rel);
            continue;
        }
        info.file = rel;  // resolved in Describe
        // A wrong type or a short array throws and drops this entry alone. Its art can still be
        // found by name, with the defaults.
        try {
            if (e.contains("pivot"))
                info.pivot = {e["pivot"].at(0).get<float>(), e["pivot"].at(1).get<float>()};
            if (e.contains("ppu")) info.ppu = e["ppu"].get<float>();
            if (e.contains("size")) info.size = {e["size"].at(0).get<float>(), e["size"].at(1).get<float>()};
        } catch (const json::exception& ex) {
            Log::Error("sprites: entry \"{}\": {}", name, ex.what());
            continue;
        }
        // worldSize() divides by ppu, so zero and negative values fall back to 100.
        if (!(info.ppu > 0)) info.ppu = 100;
        m_manifest[name] = info;
    }
}

// Merges the manifest entry, if there is one, with what is on disk. A file named by the manifest
// must exist; there is no falling back to .svg or .png beside it. A missing file returns nullopt
// silently, leaving the logging to Find, while an unreadable one is logged here and put in
// m_damaged.
std::optional<SpriteInfo> SpriteLibrary::Describe(const std::string& name) {
    if (!m_manifestRead) LoadManifest();
    if (!SafeName(name)) return std::nullopt;
    SpriteInfo info;
    if (auto it = m_manifest.find(name); it != m_manifest.end()) info = it->second;
    info.name = name;
    fs::path base(m_root);
    if (!info.file.empty()) {
        info.file = (base / info.file).string();
        if (!IsFile(info.file)) return std::nullopt;
    } else if (IsFile(base / (name + ".svg"))) {
        info.file = (base / (name + ".svg")).string();
    } else if (IsFile(base / (name + ".png"))) {
        info.file = (base / (name + ".png")).string();
    } else {
        return std::nullopt;
    }
    info.svg = !EndsWith(info.file, ".png");
    // A positive size from the manifest is taken as it is and the file is not opened, so damage to
    // such a file shows only when Texture loads it.
    if (info.size.x <= 0 || info.size.y <= 0) {
        if (info.svg) {
            auto s = SvgIntrinsicSize(info.file);
            if (!s) {
                Log::Error("sprites: {} has no size (no width/height or viewBox) or does not parse",
                           info.file);
                m_damaged.insert(name);
                return std::nullopt;
            }
            info.size = *s;
        } else {
            // The whole picture is decoded just for its dimensions, then freed; Texture loads it
            // again when it is drawn.
            SDL_Surface* s = IMG_Load(info.file.c_str());
            if (!s) {
                Log::Error("sprites: cannot read {}: {}", info.file, IMG_GetError());
                m_damaged.insert(name);
                return std::nullopt;
            }
            info.size = {float(s->w), float(s->h)};
            SDL_FreeSurface(s);
        }
    }
    return info;
}

bool SpriteLibrary::Exists(const std::string& name) {
    auto it = m_known.find(name);
    // Misses are stored too, so the disk is searched once per name until Reload.
    if (it == m_known.end()) it = m_known.emplace(name, Describe(name)).first;
    return it->second.has_value();
}

bool SpriteLibrary::Damaged(const std::string& name) {
    // Called for its side effect: Describe fills m_damaged the first time a name is looked up.
    Exists(name);
    return m_damaged.count(name) > 0;
}

const SpriteInfo* SpriteLibrary::Find(const std::string& name) {
    if (name.empty()) return nullptr;
    if (!Exists(name)) {
        if (m_reported.insert(name).second) Log::Error("sprites: no sprite \"{}\" under {}", name, m_root);
        return nullptr;
    }
    // Exists has just put this entry in, so the lookup cannot add an empty one. Map nodes do not
    // move, so the pointer survives later lookups.
    return &*m_known[name];
}

TexturePtr SpriteLibrary::Texture(const std::string& name) {
    const SpriteInfo* info = Find(name);
    return info ? Texture(name, info->size.x, info->size.y) : nullptr;
}

TexturePtr SpriteLibrary::Texture(const std::string& name, float w, float h) {
    const SpriteInfo* info = Find(name);
    if (!m_ctx || !info || !(w > 0) || !(h > 0)) return nullptr;
    // Pictures are drawn at their own size and scaled; vector art is drawn for its size bucket.
    int bucket = 0;
    float scale = 1;
    if (info->svg) {
        // The larger ratio wins so neither side is rasterised too small. A 70 x 90 sprite wanted
        // at 105 x 90 has ratios 1.5 and 1, giving scale 1.542, bucket 5 and a 108 x 139 texture.
        scale = BucketScale(std::max(w / info->size.x, h / info->size.y));
        bucket = int(std::lround(std::log2(scale) * 8));
    }
    auto key = std::make_pair(name, bucket);
    if (auto it = m_cache.find(key); it != m_cache.end()) {
        ++m_stats.hits;
        // Splicing moves the node to the front without invalidating the iterator held in m_cache.
        m_lru.splice(m_lru.begin(), m_lru, it->second);
        return it->second->tex;
    }
    SDL_Surface* s = nullptr;
    std::string err;
    if (info->svg) {
        int pw = std::clamp(int(std::ceil(info->size.x * scale - 1e-3f)), 1, 4096);
        int ph = std::clamp(int(std::ceil(info->size.y * scale - 1e-3f)), 1, 4096);
        s = RasteriseSvgFile(info->file, pw, ph, &err);
    } else {
        s = IMG_Load(info->file.c_str());
        if (!s) err = IMG_GetError();
    }
    if (!s) {
        // Shares m_reported with Find, so a name is logged once between them. The failure is not
        // cached, and the next call tries again.
        if (m_reported.insert(name).second)
            Log::Error("sprites: cannot draw \"{}\" ({}): {}", name, info->file, err);
        return nullptr;
    }
    TexturePtr tex = m_ctx->CreateTexture(s);
    SDL_FreeSurface(s);
    if (!tex) return nullptr;
    ++m_stats.rasterised;
    m_lru.push_front({name, bucket, tex});
    m_cache[key] = m_lru.begin();
    m_stats.bytes += tex->bytes();
    Trim();
    return tex;
}

void SpriteLibrary::Trim() {
    // Drops from the least recently used end. The newest entry stays even when it alone exceeds
    // the bound, so the texture just made is still cached.
    while (m_lru.size() > 1 && m_stats.bytes > m_maxBytes) {
        Entry& e = m_lru.back();
        m_stats.bytes -= e.tex->bytes();
        // Must come before pop_back: e refers to the node about to be destroyed.
        m_cache.erase({e.name, e.bucket});
        m_lru.pop_back();
    }
    m_stats.entries = m_cache.size();
}

// Empties the textures but keeps the descriptions; hits and rasterised run on as totals.
void SpriteLibrary::Clear() {
    m_cache.clear();
    m_lru.clear();
    m_stats.bytes = 0;
    m_stats.entries = 0;
}

void SpriteLibrary::Reload() {
    Clear();
    m_manifest.clear();
    m_known.clear();
    m_reported.clear();
    m_damaged.clear();
    m_manifestRead = false;
}

}  // namespace loo
