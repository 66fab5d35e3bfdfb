#pragma once

#include "engine/scene/object.h"

/// What a car's lamps need of tuning and of the network.
namespace marvek {

/// A tuning part that brings pieces of bodywork, lamps among them, and takes others away.
class PartVisibility {
public:
    std::vector<Ref<Object>> visibleParts;
    std::vector<Ref<Object>> hiddenParts;

    virtual bool IsInstalled() const = 0;

protected:
    ~PartVisibility() = default;
};

/// The car's player, on its root.
class LightsPublisher {
public:
    /// In an online game, sends the room whichever of the two has changed.
    virtual void PublishLights(bool sideLights, bool brakeLights) = 0;

protected:
    ~LightsPublisher() = default;
};

}  // namespace marvek
