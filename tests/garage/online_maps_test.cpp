/*
 * Holds every online map against the facts that describe it to a room: starts, star places,
 * chickens, doors, locks and the ball. Most tests lay a map and its free race into the world with
 * Load, look objects up by name, probe the solids with rays, compare positions with the facts and
 * clear up with Unload before the next map. One test spawns two boxes as cars to see them collide,
 * and the last drives a real car in the complete online scenes instead.
 */
#include <fmt/core.h>

#include "driving/race/audio_manager.h"
#include "driving/race/chicken.h"
#include "driving/race/race.h"
#include "driving/race/race_bonus.h"
#include "driving/race/race_lights.h"
#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "engine/physics/collider.h"
#include "engine/physics/raycast.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/graphics/label.h"
#include "online/ball/soccer_ball.h"
#include "online/doors/lock.h"
#include "online/doors/network_id.h"
#include "support/game_test.h"
#include "vehicle/controller/axis_car_controller.h"

namespace marvek {
namespace {

/// In the order of the game's list of online maps.
constexpr std::array<std::string_view, 9> kMaps{"mrw", "polygon_online", "myachkovo", "bridge", "smotra", "blackhole",
                                                "rs",  "sochi",          "kosa"};
constexpr float kHoleReach = 1200;  ///< m, within which the black hole bends gravity
constexpr LayerMask kWheelRays =
    kAllLayers & ~MaskOf(Layer::kWater, Layer::kZone, Layer::kNoIteraction);  ///< as a wheel

Vec3 Position(const Json& facts) {
    return facts.AsVec3();
}

/// A room's map, as the garage loads it for a room, with the race that the room lays over it.
class OnlineMapsTest : public GameTest {
protected:
    // Fills all three fields for one map. The tests look things up by name, and each map has its
    // own StartPos0, so the map before must be gone by the time the next one is loaded.
    void Load(std::string_view map) {
        background = Instantiate(fmt::format("Backgrounds/{}/Background", map));
        race = Instantiate(fmt::format("Race/{}/RaceFree", map));
        facts = marvek::Load<Document>(fmt::format("Rooms/{}", map))->json;
    }

    // Removes the two roots at once rather than leaving them beside the next map. The facts stay
    // readable until the next Load replaces them.
    void Unload() {
        DestroyNow(background);
        DestroyNow(race);
    }

    /// The height of what a car stands on at `place`, seen from `above` it; nothing when a wheel would find none.
    static std::optional<float> GroundUnder(const Vec3& place, float above) {
        // The ray begins `above` metres over the place and ends 3 m below it: with 2 it is 5 m
        // long, with 40 it is 43 m. A small value looks under roofs, a large one meets them first.
        const auto hit = Raycast({place + kUp * above, -kUp}, above + 3, kWheelRays, Triggers::Ignore);
        return hit ? std::optional(hit->point.y) : std::nullopt;
    }

    /// A car's room: no solid within its length ahead and behind, nor beside it, at the heights of its body.
    static std::vector<std::string> Obstacles(const Object& start) {
        std::vector<std::string> found;
        // Sixteen rays in all, eight bearings at each of two heights, turned with the start so
        // that bearing 0 is the way the car will face. They meet more layers than a wheel does, as
        // a body is stopped by things that a wheel ray passes.
        for (const float height : {0.6f, 1.6f}) {
            for (float bearing = 0; bearing < 360; bearing += 45) {
                const Vec3 way = start.Rotation() * Euler(0, bearing, 0) * kForward;
                // The cosine tells lengthwise from sideways. At 0, 45, 135, 180, 225 and 315
                // degrees it is at least 0.7 in size, which gives 6 m; at 90 and 270 it is about
                // 0, which gives 2.5 m, so that neighbours on the grid may stand closer at the
                // side.
                const float reach = std::abs(std::cos(glm::radians(bearing))) > 0.5f ? 6.0f : 2.5f;
                if (const auto hit =
                        Raycast({start.Position() + kUp * height, way}, reach, kAllLayers, Triggers::Ignore))
                    found.push_back(
                        fmt::format("{} at {} m towards {}", hit->collider->Owner().Path(), hit->distance, bearing));
            }
        }
        return found;
    }

    // The roots of the loaded map and of its race. Tests also use them to tell which of the two an
    // object came with.
    Ref<Object> background, race;
    Json facts;
};

TEST_F(OnlineMapsTest, EveryStartStandsApartOnClearGroundWithTheWayAheadOpen) {
    Instantiate("World/Sky");
    for (const std::string_view map : kMaps) {
        SCOPED_TRACE(map);
        Load(map);
        ASSERT_EQ(facts.At("map").AsString(), map);
        const Json::ItemList& starts = facts.At("start").Items(10);
        for (int i = 0; i < 10; ++i) {
            const Ref<Object> start = Find(fmt::format("StartPos{}", i));
            ASSERT_TRUE(start) << i;
            SCOPED_TRACE(start->Path());
            EXPECT_TRUE(Near(start->Position(), Position(starts[i]), 1e-3f));
            const auto ground = GroundUnder(start->Position(), 2);
            ASSERT_TRUE(ground);
            // The ground may lie between 0.22 and 0.38 m under the start: any higher and the car
            // would be set into it, any lower and it would drop.
            EXPECT_NEAR(*ground, start->Position().y - 0.3f, 0.08f) << "a car is set down just above it";
            // The upward axis loses 1e-4 of its height at a tilt of about 0.8 degrees, so that is
            // the most a start may lean.
            EXPECT_LT(std::abs(start->Up().y - 1), 1e-4f) << "upright";
            EXPECT_THAT(Obstacles(*start), testing::IsEmpty());
            // Comparing with the earlier starts alone covers each pair once. Their positions can
            // be taken from the facts, since the check above has already matched those with the
            // scene.
            for (int other = 0; other < i; ++other)
                EXPECT_GT(Distance(start->Position(), Position(starts[other])), 4) << "from StartPos" << other;
        }
        EXPECT_TRUE(Find<RaceLights>("RaceLights")) << "the board that counts down to the start";
        const Ref<Label> text = Find<Label>("txtBonus");
        // A label of this name in the background would be found just as well, so the root is
        // compared to make sure that it is the race's.
        EXPECT_TRUE(text && &text->Owner().Root() == race.Pointer())
            << "the race's fading text of stars won and of the start";
        EXPECT_TRUE(background->GetAllInChildren<RaceLights>(Search::All).empty())
            << "the race brings it, and the garage, which shows some maps as its background, has none";
        Unload();
    }
}

TEST_F(OnlineMapsTest, TheRaceHasStarsOnFreePlacesAndTheFactsSayWhere) {
    Instantiate("World/Sky");
    int withChickens = 0;
    for (const std::string_view map : kMaps) {
        SCOPED_TRACE(map);
        Load(map);
        const Ref<Race> game = race->Get<Race>();
        ASSERT_TRUE(game);
        EXPECT_THAT(game->collisions,
                    testing::Contains(testing::AllOf(testing::Field(&Race::LayersCollision::layer1, Layer::kPlayer),
                                                     testing::Field(&Race::LayersCollision::layer2, Layer::kPlayer),
                                                     testing::Field(&Race::LayersCollision::hasCollision, true))))
            << "cars meet each other";
        const Ref<Object> places = race->FindChild("Places");
        ASSERT_TRUE(places);
        const Json::ItemList& spots = facts.At("places").Items();
        // The children are matched with the facts by index, so the counts must agree before the
        // loop reads both. The order matters too: child 4 has to be Place4 and stand at the fifth
        // position listed.
        ASSERT_EQ(places->ChildCount(), Count(spots));
        EXPECT_GT(places->ChildCount(), 3);
        for (int i = 0; i < places->ChildCount(); ++i) {
            const Object& place = places->Child(i);
            ASSERT_EQ(place.Name(), fmt::format("Place{}", i));
            EXPECT_TRUE(Near(place.Position(), Position(spots[i]), 1e-3f)) << place.Name();
            // Seen from high above, what a star stands over is the ground, and not a roof or a wall.
            const auto ground = GroundUnder(place.Position(), 40);
            ASSERT_TRUE(ground) << place.Name();
            EXPECT_NEAR(place.Position().y, *ground, 0.05f) << place.Name();
            for (int other = 0; other < i; ++other)
                EXPECT_GT(Distance(place.Position(), places->Child(other).Position()), 40) << place.Name();
        }
        // The list gives, for each star in turn, the index of its place. If it began with 5,
        // bonus1 would have to be a child of Place5.
        const Json::ItemList& bonuses = facts.At("bonuses").Items(3);
        for (int star = 1; star <= 3; ++star) {
            const Ref<Object> bonus = Find(fmt::format("bonus{}", star));
            ASSERT_TRUE(bonus) << star;
            EXPECT_EQ(bonus->Tag(), "Race Bonus");
            EXPECT_EQ(bonus->Parent()->Name(), fmt::format("Place{}", bonuses[star - 1].AsInt()));
            EXPECT_TRUE(bonus->Get<RaceBonus>());
            ASSERT_TRUE(bonus->Get<Collider>());
            EXPECT_TRUE(bonus->Get<Collider>()->IsTrigger());
        }
        // Counts the stars in the whole world, so that one left over in the background, or a
        // fourth in the race, would show.
        EXPECT_EQ(FindAll<RaceBonus>().size(), 3u);
        const Json::ItemList& chickens = facts.At("chickens").Items();
        // A map has either the full flock, with ids 0 to 6, or no chickens at all; hence the
        // search for chicken7 further down, which must fail in both cases.
        EXPECT_TRUE(chickens.empty() || chickens.size() == 7);
        withChickens += !chickens.empty();
        // A chicken's place in the list is its id as well, and the name, the entry and the
        // component must all agree on it.
        for (int id = 0; id < Count(chickens); ++id) {
            const Ref<Object> chicken = Find(fmt::format("chicken{}", id));
            ASSERT_TRUE(chicken) << id;
            EXPECT_EQ(chickens[id].At("id").AsInt(), id);
            ASSERT_TRUE(chicken->Get<Chicken>()) << id;
            EXPECT_EQ(chicken->Get<Chicken>()->id, id);
            EXPECT_EQ(chicken->Get<Chicken>()->mode, Chicken::ChickenMode::OnlineShadow) << "the room moves it";
            EXPECT_TRUE(Near(chicken->Position(), Position(chickens[id].At("position")), 1e-3f));
            // The ray starts just 1 m up, enough to clear the chicken's feet, and the ground has
            // to be within 5 cm of them, so that it neither floats nor sinks.
            const auto ground = GroundUnder(chicken->Position(), 1);
            ASSERT_TRUE(ground) << id;
            EXPECT_NEAR(*ground, chicken->Position().y, 0.05f) << id;
        }
        EXPECT_FALSE(Find("chicken7"));
        EXPECT_EQ(Count(FindAll<Chicken>()), Count(chickens));
        EXPECT_EQ(static_cast<bool>(Find<AudioManager>("AudioManager")), !chickens.empty())
            << "where a car hits a hen, it squawks";
        Unload();
    }
    // Without this, a set of maps that had lost all their chickens would still pass, as empty
    // lists satisfy every check above.
    EXPECT_GE(withChickens, 2);
}

/// With the room's race laid over the map, a player's car that drives at another player's, which stands where its
/// owner puts it, comes to a stop against it instead of passing through.
TEST_F(OnlineMapsTest, APlayersCarMeetsAnotherPlayersCar) {
    // Left alone, the car would cover 20 m in the 2 s that the test waits, well beyond the 12 m to
    // the other one, so a missing collision cannot pass for a slow approach.
    constexpr float kApart = 12, kSpeed = 10;  ///< m, m/s
    // The doubled braces come out of the formatting as single ones; the four plain pairs take the
    // position and whether the body is kinematic.
    constexpr std::string_view kCar = R"({{"layer": "Player", "position": [{}, {}, {}], "components": {{
        "Rigidbody": {{"useGravity": false, "isKinematic": {}}}, "BoxCollider": {{"size": [1.8, 1.4, 4]}}}}}})";
    for (const std::string_view map : kMaps) {
        SCOPED_TRACE(map);
        Load(map);
        game.Frame();
        // Lifted 3 m and without gravity, the boxes meet each other and not the ground, so slopes
        // and kerbs play no part.
        const Vec3 start = Find("StartPos0")->Position() + kUp * 3.0f;
        const Vec3 ahead = start + kForward * kApart;
        Object& other = Spawn(fmt::format(kCar, ahead.x, ahead.y, ahead.z, true));
        Object& own = Spawn(fmt::format(kCar, start.x, start.y, start.z, false));
        own.Get<Rigidbody>()->SetVelocity(kForward * kSpeed);
        game.Wait(2);
        // Two bodies of 4 m touch when their centres are 4 m apart, which is after 8 m of the way.
        // The limit of 8.5 m leaves half a metre for the solver to let them overlap.
        EXPECT_LT(Dot(own.Position() - start, kForward), kApart - 3.5f) << "the cars' bodies are 4 m long";
        EXPECT_TRUE(Near(other.Position(), ahead, 1e-3f)) << "the other car goes only where its owner puts it";
        // Unload takes away only the map and its race, so the cars have to go separately, or they
        // would stand in the way on the next map.
        DestroyNow(&own);
        DestroyNow(&other);
        Unload();
    }
}

TEST_F(OnlineMapsTest, TheAirfieldHasADragStripAGateWithItsLockAndABall) {
    Instantiate("World/Sky");
    Load("myachkovo");
    for (const int lane : {1, 2}) {
        const Ref<Object> zone = Find(fmt::format("Dragzone{}", lane));
        const Ref<Object> finish = Find(fmt::format("Dragzone{}Finish", lane));
        ASSERT_TRUE(zone && finish) << lane;
        EXPECT_EQ(zone->Name()[8] - '0', lane) << "the zone's number is the ninth character of its name";
        ASSERT_TRUE(zone->Get<Collider>() && finish->Get<Collider>());
        // Both are triggers, so cars pass through them, and the ray for the clear run has to
        // ignore triggers, or it would stop at the finish itself.
        EXPECT_TRUE(zone->Get<Collider>()->IsTrigger() && finish->Get<Collider>()->IsTrigger());
        EXPECT_NEAR(Distance(zone->Position(), finish->Position()), 402, 5) << "a quarter of a mile";
        // A clear run from the start to the finish.
        EXPECT_FALSE(Raycast({zone->Position() + kUp, kForward}, 402, kAllLayers, Triggers::Ignore));
    }
    EXPECT_NE(Find("Dragzone1/Pad")->Get<MeshRenderer>()->SharedMaterial(),
              Find("Dragzone2/Pad")->Get<MeshRenderer>()->SharedMaterial())
        << "each zone colours its own";
    // Painted lines on the asphalt rather than a sheet of colour: the phase tints the paint, the road shows between.
    const Asset<Texture> markings = Find("Dragzone1/Pad")->Get<MeshRenderer>()->SharedMaterial()->MainTexture();
    ASSERT_TRUE(markings && markings->HasPixels());
    const auto pixels = markings->Pixels().Pixels();
    // Paint must cover more than a twentieth of the picture, and more than half must be
    // see-through. The soft edges, with an alpha from 10 to 200, count as neither, but the last
    // check still wants them bright.
    const auto painted = std::ranges::count_if(pixels, [](const Color32& pixel) { return pixel.a > 200; });
    const auto clear = std::ranges::count_if(pixels, [](const Color32& pixel) { return pixel.a < 10; });
    EXPECT_GT(painted, Count(pixels) / 20);
    EXPECT_GT(clear, Count(pixels) / 2);
    EXPECT_TRUE(std::ranges::all_of(pixels, [](const Color32& pixel) { return pixel.a < 10 || pixel.r > 240; }))
        << "white paint, which takes the phase's colour as it is";

    ASSERT_EQ(facts.At("doors").Items().size(), 2u) << "the gate's two leaves";
    ASSERT_EQ(facts.At("locks").Items().size(), 1u);
    // Closed, the gate and its fences shut the road that they stand across.
    const Vec3 gate = Find("Gate")->Position();
    // Looks across the road at six places over a width of 12 m, 1 m above the gate's origin, from
    // both sides. A leaf or a fence that is solid from one side only would fail one of the two
    // rays.
    for (const float across : {-6.0f, -4.0f, -1.0f, 1.0f, 4.0f, 6.0f}) {
        EXPECT_TRUE(Raycast({gate + Vec3(-5, 1, across), kRight}, 10, kAllLayers, Triggers::Ignore)) << across;
        EXPECT_TRUE(Raycast({gate + Vec3(5, 1, across), -kRight}, 10, kAllLayers, Triggers::Ignore)) << across;
    }

    const Ref<Object> ball = Find("Ball");
    ASSERT_TRUE(ball);
    EXPECT_TRUE(ball->Get<Rigidbody>());
    EXPECT_TRUE(ball->Get<SoccerBall>());
    ASSERT_TRUE(ball->Get<SphereCollider>());
    EXPECT_FLOAT_EQ(ball->Get<SphereCollider>()->Radius(), facts.At("ball").At("radius").AsFloat());
    EXPECT_TRUE(Near(ball->Position(), Position(facts.At("ball").At("position")), 1e-3f));
    // With 0 the ray sets out from the ball's own centre, so the ground should be met one radius
    // further down. Started from above, it would come upon the top of the ball first.
    EXPECT_NEAR(*GroundUnder(ball->Position(), 0), ball->Position().y - ball->Get<SphereCollider>()->Radius(), 0.05f);
    Unload();

    // The reverse for the remaining maps: a door, a ball or an entry for one that strayed into
    // them would be found here.
    for (const std::string_view map : kMaps) {
        if (map == "myachkovo") continue;
        Load(map);
        EXPECT_TRUE(facts.At("doors").Items().empty()) << map;
        EXPECT_FALSE(facts.Find("ball")) << map;
        EXPECT_FALSE(Find("Ball")) << map;
        Unload();
    }
}

/// The room server knows a door or a lock only by the id that the clients reckon from the scene, so the facts must
/// list each of them under that id, with the lock's doors and program as the scene has them.
TEST_F(OnlineMapsTest, EveryDoorAndLockOfTheSceneIsInTheFactsUnderItsId) {
    Instantiate("World/Sky");
    int locked = 0;
    for (const std::string_view map : kMaps) {
        SCOPED_TRACE(map);
        Load(map);
        // Looks an entry up by its id and not by its index, as the scene's order need not be that
        // of the facts. The pointer leads into `facts`, so it holds only until the next Load; null
        // means that the id is not listed.
        const auto listed = [&](std::string_view what, int id) -> const Json* {
            for (const Json& entry : facts.At(what).Items())
                if (entry.At("id").AsInt() == id) return &entry;
            return nullptr;
        };
        const std::vector<Ref<Door>> doors = FindAll<Door>();
        // The loop finds doors that the facts lack; the equal counts reveal entries that no door
        // answers to, as long as no two doors share an id.
        EXPECT_EQ(doors.size(), facts.At("doors").Items().size());
        for (const Ref<Door>& door : doors) {
            const Json* entry = listed("doors", door->id);
            ASSERT_TRUE(entry) << door->Owner().Path() << " " << door->id;
            EXPECT_EQ(door->id, NetworkIdOf(door->Owner())) << "as it stands once loaded";
            EXPECT_FALSE(entry->At("opened").AsBool());
            EXPECT_FLOAT_EQ(entry->At("opening_time").AsFloat(), door->opening_time);
            EXPECT_FLOAT_EQ(entry->At("closing_time").AsFloat(), door->closing_time);
        }
        const std::vector<Ref<Lock>> locks = FindAll<Lock>();
        EXPECT_EQ(locks.size(), facts.At("locks").Items().size());
        for (const Ref<Lock>& lock : locks) {
            const Json* entry = listed("locks", lock->id);
            ASSERT_TRUE(entry) << lock->Owner().Path() << " " << lock->id;
            EXPECT_EQ(lock->id, NetworkIdOf(lock->Owner()));
            Json doorIds = Json::Array(), steps = Json::Array();
            // An empty slot becomes -1 instead of being left out, so the doors after it keep their
            // index. The arrays are compared in order, and a program could otherwise seem to fit
            // the wrong door.
            for (const Ref<Door>& door : lock->doors) doorIds.Push(door ? door->id : -1);
            EXPECT_EQ(doorIds, entry->At("doors"));
            // The facts spell the steps out as words, so each value is turned into its name before
            // the comparison. The table of names has to follow the order of the enumeration.
            for (const LockAction step : lock->program)
                steps.Push(std::string(kLockActionNames[static_cast<int>(step)]));
            EXPECT_EQ(steps, entry->At("program"));
            ++locked;
        }
        Unload();
    }
    // Makes sure that the checks on locks ran at all, since a map without any passes them
    // unnoticed.
    EXPECT_GE(locked, 1) << "the airfield's gate";
}

TEST_F(OnlineMapsTest, TheBlackHoleHangsBeyondTheReachOfEveryStart) {
    Instantiate("World/Sky");
    Load("blackhole");
    const Ref<Object> hole = Find("BlackHole");
    ASSERT_TRUE(hole && hole->FindChild("Horizon"));
    EXPECT_GT(hole->Position().y, 40) << "in the air, over the plain";
    // The distance is measured through the air, height included, so gravity is undisturbed on the
    // grid itself; it says nothing of the rest of the map.
    for (const Json& start : facts.At("start").Items())
        EXPECT_GT(Distance(Position(start), hole->Position()), kHoleReach);
    for (const std::string_view map : kMaps) {
        if (map == "blackhole") continue;
        // The black hole's own map is still loaded when the loop begins, so clearing comes before
        // loading here, and the last map is cleared after the loop.
        Unload();
        Load(map);
        EXPECT_FALSE(Find("BlackHole")) << map;
    }
    Unload();
}

/// Nobody drives off the edge of a map: whichever way a car sets out from the grid, a wall stops it.
TEST_F(OnlineMapsTest, WallsStandRoundEveryMap) {
    Instantiate("World/Sky");
    for (const std::string_view map : kMaps) {
        Load(map);
        const Vec3 start = Find("StartPos0")->Position();
        // Twelve bearings, counted from the world's forward axis and not from the way the start
        // faces. The rays run 30 m above the grid, over cars, fences and other low things, so what
        // stops them within 5 km has to be tall.
        for (float bearing = 0; bearing < 360; bearing += 30) {
            const Vec3 way = Euler(0, bearing, 0) * kForward;
            EXPECT_TRUE(Raycast({start + kUp * 30.0f, way}, 5000, kAllLayers, Triggers::Ignore))
                << map << " " << bearing;
        }
        Unload();
    }
}

/// From the front and the back of the grid, a car that is given the throttle drives off the way that it faces.
TEST_F(OnlineMapsTest, ACarDrivesAwayFromTheStart) {
    SetLogLevel(LogLevel::Warning);
    for (const std::string_view map : kMaps) {
        // These are complete scenes with a car in them, unlike the bare map and race that Load
        // puts together, so no Unload is needed; the car is looked up anew after each load.
        game.Load(fmt::format("online_{}", map));
        game.Wait(0.5);
        Object& car = FindFirst<AxisCarController>()->Owner();
        for (const int slot : {0, 9}) {
            const Object& start = *Find(fmt::format("StartPos{}", slot));
            car.SetPosition(start.Position());
            car.SetRotation(start.Rotation());
            // The same car serves both slots and is still rolling after the first, so its speed
            // and spin are cleared; the second of waiting then lets it settle on its wheels.
            car.Get<Rigidbody>()->SetVelocity({});
            car.Get<Rigidbody>()->SetAngularVelocity({});
            game.Wait(1);
            game.Run("key W down");
            game.Wait(3);
            // The key has to be let go, or the car would already be under throttle while it
            // settles at the next slot.
            game.Run("key W up");
            // Splits the way travelled into a part along the start's facing and a part across it:
            // more than 8 m ahead in 3 s, yet less than 2 m to either side, so a car that turns or
            // slides off fails as well.
            const Vec3 way = car.Position() - start.Position();
            EXPECT_GT(Dot(way, start.Forward()), 8) << map << " from StartPos" << slot;
            EXPECT_LT(std::abs(Dot(way, start.Right())), 2) << map << " from StartPos" << slot;
        }
    }
    SetLogLevel(LogLevel::Info);
}

}  // namespace
}  // namespace marvek
