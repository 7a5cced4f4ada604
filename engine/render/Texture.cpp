#include "engine/render/Texture.h"

#include <SDL.h>

namespace loo {

Texture::Texture(SDL_Texture* t, int w, int h, std::weak_ptr<void> owner)
    : m_tex(t), m_w(w), m_h(h), m_owner(std::move(owner)) {}

Texture::~Texture() {
    // A dead owner means its renderer already freed (or will free) every texture it made.
    if (m_tex && !m_owner.expired()) SDL_DestroyTexture(m_tex);
}

}  // namespace loo
