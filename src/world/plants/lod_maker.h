#pragma once

#include "engine/render/mesh_renderer.h"

namespace marvek {

/// Switches many props between a near and a far model by the camera's distance, one of them a frame in turn, so that
/// a long list costs what one does.
class LodMaker : public Component {
public:
    Ref<Object> camTransform;  ///< the main camera
    // The defaults show no far model: a scene that wants one sets the first above the second.
    float Lod1MaxDistance = 50;                                  ///< beyond it neither model shows, m
    float Lod0MaxDistance = 200;                                 ///< beyond it the far model stands for the near one, m
    float Lod1MaxSquareDistance = 0, Lod0MaxSquareDistance = 0;  ///< m²
    float currentSquareDistance = 0;                             ///< of the member handled last, m²
    std::vector<Ref<MeshRenderer>> Lods0, Lods1;                 ///< the near and the far model of each member
    int iterator = 0;                                            ///< the member handled last
    int max_iteration = 0;                                       ///< the last member

    void OnStart() override;
    void OnFrame() override;

private:
    void Switch(int member);
};

}  // namespace marvek
