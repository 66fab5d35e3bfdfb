#pragma once

#include "world/sky/sky.h"

namespace marvek {

/// A tool for artists: aims the light of each sky sample from where the sun sits on its picture.
class AutoFillSkyLightQFromUv : public Component {
public:
    bool start_fill = false;
    bool filled = false;

    void OnFrame() override;

private:
    void Fill(const Sky& sky, Sky::Samples& samples);
};

}  // namespace marvek
