#pragma once
// Components that size or place rects during the GUI's layout pass (once per
// frame, top-down, before pointer events and again before drawing): an object's
// own size first (fitters), then its children's places (layout groups).
namespace loo {

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    // Lower runs first on the same object: 0 sizes the object itself, 1 places its children.
    virtual int layoutOrder() const = 0;
    virtual void ApplyLayout() = 0;
};

}  // namespace loo
