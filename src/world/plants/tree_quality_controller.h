#pragma once

#include "world/plants/plant_detail.h"

namespace marvek {

class MarvekSettings;

/// Makes the trees under it flat, as the stored "TreeQuality" asks. They are the objects with the tag "Tree".
class TreeQualityController : public Component {
public:
    enum Mode { kDetailed, kByFrameRate, kFlat };

    int TreeQualityMode = kDetailed;
    std::vector<Ref<Lod2Parts>> allTrees;
    bool is3dNow = true;
    int switchCount = 0;

    /// A tagged object without a `Lod2Parts` gives an empty entry.
    std::vector<Ref<Lod2Parts>> GetAllL2PWithTag(std::string_view tag) const;
    void SwitchMode(bool use3d);

    void OnStart() override;
    void OnFrame() override;

private:
    Ref<MarvekSettings> settings;
};

}  // namespace marvek
