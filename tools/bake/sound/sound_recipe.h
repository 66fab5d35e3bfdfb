#pragma once

#include "bake/recipe.h"
#include "bake/sound/signal.h"

namespace marvek::sound {

/// Plans the clip at the resource path `path`. It sounds as `make` gives it when it is played at `pitch`.
inline void AddSound(Plan& plan, const std::string& path, std::function<Signal()> make, float pitch = 1) {
    plan.Add(path, [=](Job& job) { job.Write(path + ".wav", make().Wav(pitch)); });
}

}  // namespace marvek::sound
