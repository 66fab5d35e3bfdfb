/*
 * Turns child objects into plain records and back. When CreateData is set, OnFrame has the kind,
 * pose and scale of each child stored; at the start, outside the editor, CreateTreesFromData
 * instantiates a template for each record of a known kind and applies those numbers again. Two
 * Placement tables name the record's fields for a plant and for its first child, so one Apply and
 * one Store serve both.
 */
#include "world/plants/scene_plants.h"

#include "engine/assets/template.h"
#include "engine/scene/describe.h"
#include "shell/utilities/game_tables.h"

namespace marvek {
namespace {

/// The fields of a record that place one object.
struct Placement {
    using Member = float PlantRecord::*;

    std::array<Member, 3> position;
    std::array<Member, 4> rotation;
    std::array<Member, 3> scale;

    void Apply(const PlantRecord& record, Object& object) const {
        Vec3 place, size;
        Quat turn;
        for (int i = 0; i < 3; ++i) place[i] = record.*position[i], size[i] = record.*scale[i];
        // The parts are named one by one, so the record's order x, y, z, w holds however Quat
        // stores them; Store must keep to the same order.
        for (int i = 0; float* part : {&turn.x, &turn.y, &turn.z, &turn.w}) *part = record.*rotation[i++];
        object.SetPose(place, turn);
        object.SetLocalScale(size);
    }

    void Store(const Object& object, PlantRecord& record) const {
        const Quat turn = object.Rotation();
        for (int i = 0; i < 3; ++i)
            record.*position[i] = object.Position()[i], record.*scale[i] = object.LocalScale()[i];
        for (int i = 0; const float part : {turn.x, turn.y, turn.z, turn.w}) record.*rotation[i++] = part;
    }
};

using R = PlantRecord;
constexpr Placement kPlant{
    {&R::posX, &R::posY, &R::posZ}, {&R::rotX, &R::rotY, &R::rotZ, &R::rotW}, {&R::scaleX, &R::scaleY, &R::scaleZ}};
constexpr Placement kUnder{{&R::under_posX, &R::under_posY, &R::under_posZ},
                           {&R::under_rotX, &R::under_rotY, &R::under_rotZ, &R::under_rotW},
                           {&R::under_scaleX, &R::under_scaleY, &R::under_scaleZ}};

// An index outside the table gives an empty asset, which CreateTreesFromData reports and skips.
Asset<Template> TemplateOf(int kind) {
    return HasIndex(U5C::plants, kind) ? TryLoad<Template>("Plants/" + std::string(U5C::plants[kind])) : nullptr;
}

}  // namespace

void ScenePlants::OnStart() {
    if (!InEditor() && !treesCreated) CreateTreesFromData();
}

void ScenePlants::OnFrame() {
    // DataCreated follows CreateData, so each change of the flag acts once and not in every frame.
    if (CreateData && !DataCreated) CreateAData();
    if (!CreateData && DataCreated) DeleteData();
}

void ScenePlants::CreateTreesFromData() {
    treesCreated = true;
    for (const PlantRecord& record : records) {
        const Asset<Template> kind = TemplateOf(record.plant_type);
        if (!kind) {
            LogWarning("there is no plant of the kind {}", record.plant_type);
            continue;
        }
        // In its place from the first, since a flat plant decides on creation whether it is near enough to show.
        const Vec3 place(record.posX, record.posY, record.posZ);
        const Ref<Object> plant = Instantiate(kind->Root(), place, Quat(), Owner());
        kPlant.Apply(record, *plant);
        // The child comes after its plant: its stored pose is in the world, and moving the plant
        // later would carry it along.
        if (plant->ChildCount() > 0) kUnder.Apply(record, plant->Child(0));
    }
}

void ScenePlants::CreateAData() {
    LogInfo("CreateAData.plantCount={}", Owner().ChildCount());
    // Without this a second call would add every plant again.
    records.clear();
    for (const Ref<Object>& plant : Owner().Children()) {
        PlantRecord& record = records.emplace_back();
        record.plant_type = static_cast<std::uint8_t>(U5C::GetPlantNumber(plant->Name()));
        kPlant.Store(*plant, record);
        // A plant without a child stores its own pose a second time; on the way back these fields
        // are read only if the new plant has a child.
        kUnder.Store(plant->ChildCount() > 0 ? plant->Child(0) : *plant, record);
    }
    DataCreated = true;
}

void ScenePlants::DeleteData() {
    records.clear();
    DataCreated = false;
}

RECORD(PlantRecord) {
    FIELDS(plant_type, posX, posY, posZ, rotX, rotY, rotZ, rotW, scaleX, scaleY, scaleZ);
    FIELDS(under_posX, under_posY, under_posZ, under_rotX, under_rotY, under_rotZ, under_rotW, under_scaleX,
           under_scaleY, under_scaleZ);
}

COMPONENT(ScenePlants) {
    FIELDS(records, CreateData, DataCreated, treesCreated);
    METHODS(CreateTreesFromData, CreateAData, DeleteData);
}

}  // namespace marvek
