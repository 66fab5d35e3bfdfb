/*
 * Checks which decals a car wears when the garage opens, and what takes their place. A tuned car
 * gets its decal from the catalogue, and the name goes into the protected store, where the
 * player's later choice replaces it. An untuned car has no CarDecals and shows only a picture
 * found in the player's folder. Each reload builds the car again, so objects under it are looked
 * up afresh.
 */
#include "appearance/decals/car_decals.h"
#include "engine/assets/bitmap.h"
#include "engine/core/files.h"
#include "engine/device/device.h"
#include "garage/catalogue/cars.h"
#include "garage/garage_test.h"

namespace marvek {
namespace {

using DecalCarsTest = GarageTest;

TEST_F(DecalCarsTest, ATunedCarLeavesTheFactoryInItsDecalAndKeepsWhatThePlayerChoosesInstead) {
    U5::StoreCar("VolgaV8");
    OpenGarage();
    const Ref<CarDecals> decals = Hub().car->Get<CarDecals>();
    ASSERT_TRUE(decals);
    EXPECT_EQ(decals->decalName, "flames");
    EXPECT_EQ(ProtectedStore().GetString("VolgaV8_decalname"), "flames");
    const Ref<Object> sides = Hub().car->FindChild("Decals/Sides");
    ASSERT_TRUE(sides && sides->ActiveSelf());
    const Material& material = *sides->Get<MeshRenderer>()->OwnMaterial();
    EXPECT_EQ(material.MainTexture(), TryLoad<Texture>("Textures/Decals/flames_all"));
    EXPECT_EQ(material.GetColor("_HighlightColor1"), Json::Parse(R"("#FFC428")", "colour").AsColor());

    // Every tuned car has the catalogue's three, and the next one down the table wears the next.
    EXPECT_EQ(ProtectedStore().GetString("SamaraV1_decalname"), "numbers");
    // These keys belong to a car that is not on show: the decals are stored for it too, not just
    // for the car that is loaded.
    EXPECT_EQ(ProtectedStore().GetString("SamaraV1_sides_stripes_texture"), "stripes");

    decals->SetDecal("off");
    EXPECT_FALSE(sides->ActiveSelf());
    // The restart proves that off was stored and that the factory's flames do not come back over
    // it.
    game.Restart();
    OpenGarage();
    EXPECT_EQ(Hub().car->Get<CarDecals>()->decalName, "off");
    EXPECT_FALSE(Hub().car->FindChild("Decals/Sides")->ActiveSelf());
}

TEST_F(DecalCarsTest, AnUntunedCarWearsNoDecalButThePlayersOwnPictureOfIt) {
    U5::StoreCar("Volga");
    OpenGarage();
    EXPECT_FALSE(Hub().car->Get<CarDecals>());
    EXPECT_FALSE(Hub().car->FindChild("Decals/Sides")->ActiveSelf());
    EXPECT_FALSE(ProtectedStore().HasKey("Volga_decalname"));
    EXPECT_FALSE(Hub().car->FindChild("Decals/picture_sides")->ActiveSelf()) << "the player has no picture of it";

    WriteFile(Device::Get().PlayerFolder() / "Volga_sides.png", Bitmap(16, 8, {250, 200, 20, 255}).EncodePng());
    // This file matters only at the end of the test, when its car is chosen.
    WriteFile(Device::Get().PlayerFolder() / "Vaz2106_sides.png", "not a picture");
    // The garage read the folder before the picture was there, so the scene is loaded again.
    game.Load("garage");
    game.Wait(2 * kPageChange);
    const Ref<Object> picture = Hub().car->FindChild("Decals/picture_sides");
    ASSERT_TRUE(picture->ActiveSelf());
    // The width of 16 is that of the bitmap written above, which tells it from another texture.
    EXPECT_EQ(picture->Get<MeshRenderer>()->SharedMaterial()->MainTexture()->Width(), 16);

    U5::StoreCar("Vaz2106");
    game.Load("garage");
    game.Wait(2 * kPageChange);
    EXPECT_FALSE(Hub().car->FindChild("Decals/picture_sides")->ActiveSelf()) << "it does not decode";
}

}  // namespace
}  // namespace marvek
