#pragma once

#include "engine/scene/component.h"

namespace marvek {

/// Where one plant stands in the world, and where its first child, the shade under it, lies. Scales are local.
struct PlantRecord {
    std::uint8_t plant_type = 0;  ///< in `U5C::plants`
    float posX = 0, posY = 0, posZ = 0;
    float rotX = 0, rotY = 0, rotZ = 0, rotW = 1;
    float scaleX = 1, scaleY = 1, scaleZ = 1;
    float under_posX = 0, under_posY = 0, under_posZ = 0;
    float under_rotX = 0, under_rotY = 0, under_rotZ = 0, under_rotW = 1;
    float under_scaleX = 1, under_scaleY = 1, under_scaleZ = 1;

    static void Describe(Description<PlantRecord>& type);
};

/// Keeps a scene's single plants as records, and makes them its children when the scene starts.
class ScenePlants : public Component {
public:
    std::vector<PlantRecord> records;
    bool CreateData = false;  ///< asks for records to be made from the children, or when cleared to be dropped
    bool DataCreated = false;
    bool treesCreated = false;

    void CreateTreesFromData();
    void CreateAData();
    void DeleteData();

    void OnStart() override;
    void OnFrame() override;
};

}  // namespace marvek
