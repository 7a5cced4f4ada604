#pragma once
// A GPU (or software) texture owned through a shared handle. Handles may outlive
// the RenderContext that made them: they then read as dead and draw nothing.
#include <memory>

struct SDL_Texture;

namespace loo {

class Texture {
public:
    Texture(SDL_Texture* t, int w, int h, std::weak_ptr<void> owner);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return m_w; }
    int height() const { return m_h; }
    // Null once the context that made it is gone.
    SDL_Texture* sdl() const { return m_owner.expired() ? nullptr : m_tex; }
    size_t bytes() const { return size_t(m_w) * size_t(m_h) * 4; }

private:
    SDL_Texture* m_tex;
    int m_w, m_h;
    std::weak_ptr<void> m_owner;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace loo
