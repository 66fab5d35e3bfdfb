/*
 * Keeps the first marked object alive across scenes and destroys those created later.
 */
#include "shell/startup/kept_objects.h"

#include "engine/scene/describe.h"

namespace marvek {

void OnlyOne::OnCreate() {
    if (instance) return Destroy(Owner());
    instance = this;
    KeepAcrossScenes(Owner());
}

COMPONENT(OnlyOne) {}

}  // namespace marvek
