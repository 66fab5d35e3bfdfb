/*
 * Seeds the store with the catalogue's decals and each car's first decal, writing only keys that
 * are missing, in the layout that CarDecals reads.
 */
#include "appearance/decals/decals_db.h"

#include "appearance/decals/car_decals.h"
#include "engine/scene/describe.h"

namespace marvek {

void DecalDescription::CheckDefaultData(Store& store) const {
    // Caption "a_top_flame" and record "XPos" give "a_top_flame_XPos". The record words have to
    // match those in CarDecals, or its lookup misses the default.
    const auto write = [&](std::string_view record, Store::Value value) {
        const std::string key = fmt::format("{}_{}", full_caption, record);
        if (!store.HasKey(key)) store.Set(key, std::move(value));
    };
    write("full_caption", full_caption);
    write("XPos", Xpos);
    write("YPos", Ypos);
    write("XScale", Xscale);
    write("YScale", Yscale);
    write("HighlightColor1", ToColor32(clrHighlight1));
    write("HighlightColor2", ToColor32(clrHighlight2));
    write("texture", texture);
}

RECORD(DecalDescription) {
    FIELDS(full_caption, Xpos, Ypos, Xscale, Yscale, clrHighlight1, clrHighlight2, texture);
}

void WornDecal::CheckDefaultData(Store& store) const {
    const std::string key = CarDecals::DecalNameKey(car);
    // A stored "off" counts as a choice and stays.
    if (!store.HasKey(key)) store.SetString(key, decal);
}

RECORD(WornDecal) {
    FIELDS(car, decal);
}

void DecalsDB::OnCreate() {
    for (const DecalDescription& decal : decals) decal.CheckDefaultData(ProtectedStore());
    for (const WornDecal& car : worn) car.CheckDefaultData(ProtectedStore());
}

COMPONENT(DecalsDB) {
    FIELDS(decals, worn);
}

}  // namespace marvek
