/*
 * Checks the path from a table of cars to a finished model. Rows are first resolved against the
 * presets and the rows they are like, then listed for the showroom or laid out and built into
 * meshes. The first two tests use small tables of their own with the real presets, and the last
 * takes the real cars one by one and probes their meshes with rays. Faulty rows have to fail with
 * the name of the table and the line.
 */
#include "bake/cars/car_model.h"
#include "bake/cars/showroom.h"
#include "engine/core/files.h"
#include "support/game_test.h"

namespace marvek::cars {
namespace {

Json Table(const std::string& name) {
    // The name is passed on to the parser so that an error can say which table it is in.
    return Json::Parse(ReadFile(SourceFolder() / "content/tables" / name), name);
}

TEST(CarRows, InheritInOrderAndFailWhereTheyAreWrong) {
    const Json presets = Table("car_presets.json");
    const Json rows = Json::Parse(R"({
        "Base": {"like": ["hatchback", "4x4"], "mass": 900, "fittings": {"gone": {}, "kept": {}}},
        "Sport": {"like": ["Base"], "engine": {"torque": 300}, "fittings": {"gone": null}},
        "Typo": {"engine": {"torgue": 300}},
        "Orphan": {"like": ["nothing"]},
        "Loop": {"like": ["Loop"]}})",
                                  "rows");

    const Json sport = ResolveRow(rows, presets, "Sport");
    // Sport gives no mass, so it gets the 900 of Base.
    EXPECT_EQ(Row(sport)("mass"), 900);
    EXPECT_EQ(Row(sport)["engine"]("torque"), 300);
    // The drive comes from two levels up, out of the presets that Base is like.
    EXPECT_EQ(Row(sport)["gearbox"].Text("drive"), "AWD");
    // A null takes an inherited entry away: "gone" is dropped and "kept" remains.
    EXPECT_EQ(Row(sport).Entries("fittings").size(), 1u);
    // Lines are counted from the opening brace as 1, which puts Base on 2, Sport on 3 and Typo on
    // 4. Loop must be caught as a row like itself, or resolving it would not end.
    for (const auto& [name, place] : {std::pair{"Typo", "rows:4"}, {"Orphan", "rows:5"}, {"Loop", "rows:6"}}) {
        EXPECT_THAT([&] { ResolveRow(rows, presets, name); },
                    testing::ThrowsMessage<DataError>(testing::StartsWith(place)));
    }
}

TEST(Showroom, GoesByPlaceThenByRowAndShowsNeitherALikenessNorANullRow) {
    const Json presets = Table("car_presets.json");
    const Json rows = Json::Parse(R"({
        "Second": {"showroom": {"place": 4, "title": ["Two", "Два"], "orbit": 3.6, "rollers": false}},
        "New": {"like": ["Second"]},
        "First": {"showroom": {"place": 1, "topPrice": true}},
        "Flying": {"like": ["First"], "showroom": null}})",
                                  "rows");
    // The places 1 and 4 put First before Second, against the order of the rows. New has no place
    // and comes last. It inherits nothing of the showroom entry, so its titles are its own name
    // and its orbit is the default 5. Flying is left out by its null.
    const Json shown = ShowroomCatalogue(rows, presets);
    const auto entry = [](const char* name, const char* english, const char* russian, bool top, float orbit,
                          bool rollers) {
        return Json::Object({{"name", name},
                             {"EN", english},
                             {"RU", russian},
                             {"topPrice", top},
                             {"orbit", orbit},
                             {"rollers", rollers}});
    };
    EXPECT_EQ(shown, Json::Array({entry("First", "First", "First", true, 5, true),
                                  entry("Second", "Two", "Два", false, 3.6f, false),
                                  entry("New", "New", "New", false, 5, true)}));

    // Two cars may not share a place, and a misspelt key is an error rather than being passed
    // over.
    for (const auto& [row, place] :
         {std::pair{R"({"A": {"showroom": {"place": 0}}, "B": {"showroom": {"place": 0}}})", "rows:1"},
          {R"({"A": {"showroom": {"plcae": 0}}})", "rows:1"}}) {
        EXPECT_THAT([&] { ShowroomCatalogue(Json::Parse(row, "rows"), presets); },
                    testing::ThrowsMessage<DataError>(testing::StartsWith(place)));
    }
}

/// Faces are drawn from the front only, so a ray that first meets a back looks through the car.
TEST(CarModels, AreClosedAndLetTheDriverSeeLong) {
    const Json rows = Table("cars.json"), presets = Table("car_presets.json");
    for (const Json::Member& car : rows.Members()) {
        SCOPED_TRACE(car.key);
        const Json row = ResolveRow(rows, presets, car.key);
        const CarLayout layout(row);
        const CarModel model = BuildCarModel(layout, {});
        // The steering wheel is modelled apart from the car, so it is set in its place here to
        // block the view as it does in the game.
        const RayCaster solid(model.paint + model.trim + model.chrome + model.underside + model.interior +
                              model.controls + Shape(model.steeringWheel).Place(layout.cockpit.steeringWheel));

        const Vec3 eye = layout.cockpit.eye;
        // Degrees of pitch and yaw: straight on, 7 down, 6 up, and slightly down with 12 to the
        // left and 25 to the right. A ray that meets anything means a blocked view.
        for (const Vec2& look : {Vec2(0, 0), Vec2(7, 0), Vec2(-6, 0), Vec2(2, -12), Vec2(2, 25)}) {
            EXPECT_FALSE(solid.Cast({eye, Euler(look.x, look.y, 0) * kForward})) << look.x << ", " << look.y;
        }
        // Instruments keep within this arch, in shares of their face.
        const Pose& face = layout.cockpit.instruments;
        for (const Vec2& share :
             {Vec2(0, 0), Vec2(0, 0.42f), Vec2(-0.36f, 0.26f), Vec2(0.42f, 0), Vec2(0.25f, -0.42f)}) {
            // A share is scaled by the size of the face, turned and moved with it, and then taken
            // from the eye. A share of 0.42 upwards is 0.42 of the face's height above its middle.
            const Vec3 dial = face.position + face.rotation * Vec3(share * layout.cockpit.instrumentsSize, 0) - eye;
            // The first thing met has to be the face itself. A shorter distance would mean that
            // the wheel or the dashboard hides the dial.
            EXPECT_NEAR(solid.Cast({eye, Normalized(dial)}).value().distance, Length(dial), 0.01f) << share.x;
        }

        for (const AxleLayout& axle : layout.axles) {
            // An axle behind the rear of the body has no arch over it to check.
            if (axle.hub.z < layout.body.rear.z) continue;
            // Over the tyre there is room, and then the face of a liner.
            const Vec3 above(3, 2 * layout.wheelRadius + 0.01f, axle.hub.z);
            const RayCaster::Hit wall = solid.Cast({above, -kRight}).value();
            // The ray comes in from the side, 1 cm over the tyre, and must pass right across it.
            // With a hub at 0.7 and a tyre 0.2 wide, the wall has to lie inside 0.6.
            EXPECT_LT(wall.point.x, axle.hub.x - layout.wheelWidth / 2);
            EXPECT_GT(wall.normal.x, 0);
            // Straight up from the tyre the first surface must face down, or it would not be drawn
            // from below.
            EXPECT_LT(solid.Cast({{axle.hub.x, above.y, above.z}, kUp}).value().normal.y, 0);
        }
    }
}

}  // namespace
}  // namespace marvek::cars
