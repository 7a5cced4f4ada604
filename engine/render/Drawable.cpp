/*
 * Registers the drawable base type and binds its sortingOrder field.
 */
#include "engine/render/Drawable.h"

namespace loo {

LOO_REGISTER(Drawable)

void Drawable::Bind(TypeBuilder<Drawable>& b) {
    b.field("sortingOrder", &Drawable::sortingOrder);
}

}  // namespace loo
