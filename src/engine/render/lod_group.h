#pragma once

#include "engine/render/renderer.h"

namespace marvek {

/// Shows one of several versions of a thing, by its distance from the camera, and none beyond the last.
class LodGroup : public Component {
public:
    struct Level {
        float distance = kInfinity;            ///< up to which it shows at the default quality, m
        std::vector<Ref<Renderer>> renderers;  ///< one may stand in several levels
        std::vector<Ref<Object>> objects;      ///< the renderers on and under these join `renderers` at creation

        static void Describe(Description<Level>& type);
    };

    /// Nearest first.
    const std::vector<Level>& Levels() const { return levels_; }
    void SetLevels(std::vector<Level> levels);

    /// The number of levels when it is too far to show.
    std::size_t LevelFor(const View& view) const;

    void OnCreate() override;

private:
    void Claim();
    void Disown();

    std::vector<Level> levels_;
    bool created_ = false;
};

}  // namespace marvek
