#pragma once

#include <map>
#include <string>

#include "engine/core/json.h"
#include "engine/input/keys.h"

namespace marvek {

template <class T>
using ByName = std::map<std::string, T, std::less<>>;

struct AxisBinding {
    enum class Source { Keys, MouseX, MouseY, Wheel };

    Source source = Source::Keys;
    KeySet positive;
    KeySet negative;
    KeySet unless;  ///< with one of these held, the axis rests
    float scale = 1;
    float rate = 3;  ///< how fast keys move the smoothed value, in full travels a second
};

/// Actions that are in use together, such as those of driving.
struct ActionSet {
    ByName<KeySet> actions;
    KeySet unless;  ///< with one of these held, the set lets go of its keys
};

/// What the keys mean; docs/content.md describes the file.
struct Bindings {
    ByName<AxisBinding> axes;
    ByName<KeySet> buttons;
    ByName<ActionSet> actionSets;

    static Bindings FromJson(const Json& json);
};

}  // namespace marvek
