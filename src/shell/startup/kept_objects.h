#pragma once

#include "engine/scene/scene.h"

namespace marvek {

/// For the `OnCreate` of a service: the first object with a `T` lives through scene loads, and the copy that a later
/// scene brings is destroyed. False for such a copy.
template <std::derived_from<Component> T>
bool KeepFirstAcrossScenes(T& service) {
    const bool first = FindFirst<T>().Pointer() == &service;
    if (first) {
        KeepAcrossScenes(service.Owner());
    } else {
        Destroy(service.Owner());
    }
    return first;
}

/// The first object that carries this lives for the whole run; every later one is destroyed.
class OnlyOne : public Component {
public:
    static inline Ref<OnlyOne> instance;

    void OnCreate() override;
};

}  // namespace marvek
