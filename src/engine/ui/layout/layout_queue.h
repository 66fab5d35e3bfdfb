#pragma once

#include "engine/ui/ui_element.h"

namespace marvek {

bool SizesItself(const UiRect& rect);
bool ArrangesChildren(const UiRect& rect);

/// Runs layouts and fitters, and only those that a change can have touched.
class LayoutQueue {
public:
    /// The rectangle or its content has changed.
    void Add(UiRect& rect);
    void Flush();

    /// All widths first and then all heights, since text that wraps is as high as its width makes it.
    void Rebuild(const Object& object);

private:
    void Run(const Object& object, Axis2 axis);

    std::vector<Ref<UiRect>> queue_;
    bool rebuilding_ = false;
};

}  // namespace marvek
