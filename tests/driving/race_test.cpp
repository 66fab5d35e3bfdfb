#include "driving/race/race.h"

#include <set>

#include "common/car_roles.h"
#include "common/room_roles.h"
#include "driving/race/audio_manager.h"
#include "driving/race/chicken.h"
#include "driving/race/race_bonus.h"
#include "driving/race/race_lights.h"
#include "driving/road_test.h"
#include "engine/animation/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/clock.h"
#include "engine/core/rotation.h"
#include "engine/physics/physics.h"
#include "engine/scene/describe.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "webservice/local_user_r.h"

namespace marvek {

/// The room client as the race sees it: it keeps what it is asked to send.
class RaceRoomLink : public Component, public RoomLink {
public:
    std::vector<std::pair<int, int>> movesAsked;  ///< bonus number, place
    int chickenPoses = 0;

    int OwnUserId() const override { return 7; }
    double RoomTime() const override { return 0; }
    // Only records the request. Nothing moves until a test calls `MoveBonus` itself, which lets
    // the state between request and answer be checked.
    void MoveBonusSendToServer(int bonusNumber, int newPlace) override {
        movesAsked.emplace_back(bonusNumber, newPlace);
    }
    void SendLockActionToServer(int, int) override {}
    void SendChickenPosition(std::uint8_t, float, float, float, float) override { ++chickenPoses; }
    void SetBall(RoomBall*) override {}
};
COMPONENT(RaceRoomLink) {}

/// Whose car this is.
class RaceDriver : public Component, public CarOwner {
public:
    bool local = true;

    bool IsLocalPlayer() const override { return local; }
    // 7 is also what `RaceRoomLink::OwnUserId` returns, so a local car and the room client agree
    // on who the player is; 8 stands for somebody else.
    int PlayerId() const override { return local ? 7 : 8; }
};
COMPONENT(RaceDriver) {
    FIELDS(local);
}

namespace {

/// A race layer in a driving scene: four places, of which "Place0" to "Place2" hold the three pickups, a bonus text, a
/// room client and two cars that can be driven into the pickups.
class RaceTest : public RoadTest {
protected:
    void SetUp() override {
        Load();
        Spawn(R"({"name": "Canvas", "components": {"Canvas": {}}, "children": [
                  {"name": "txtBonus", "components": {"Label": {"text": ""}}}]})");
        link = Spawn(R"({"name": "MarvekNetworkManager", "components": {"RaceRoomLink": {}}})").Get<RaceRoomLink>();
        // The root is at z = 1000, so world positions are the local ones plus that: Place3 at
        // (-40, 0, 40) is at (-40, 0, 1040). Place3 starts without a child, which makes it the one
        // free place.
        race = Spawn(R"({"name": "RaceFree", "position": [0, 0, 1000], "components": {"Race": {}}, "children": [
                  {"name": "Places", "children": [
                    {"name": "Place0", "position": [-20, 0, 0], "children": [{"name": "bonus1", "template": "Pickup"}]},
                    {"name": "Place1", "position": [-20, 0, 20], "children": [{"name": "bonus2", "template": "Pickup"}]},
                    {"name": "Place2", "position": [-20, 0, 40], "children": [{"name": "bonus3", "template": "Pickup"}]},
                    {"name": "Place3", "position": [-40, 0, 40]}]}]})")
                   .Get<Race>();
        game.Frame();
        control->race = race;
    }

    void AddPickup() {
        AddFile("Pickup.template.json", R"({"tag": "Race Bonus", "layer": "Zone",
            "components": {"RaceBonus": {}, "SphereCollider": {"radius": 1.5, "isTrigger": true}}})");
    }

    // The template has to be registered in the constructor, which runs before `SetUp`, because
    // `SetUp` spawns the places that refer to it.
    RaceTest() { AddPickup(); }

    /// A car of `local` or another player, well away from the pickups.
    Object& Car(bool local) {
        Object& car = Spawn(R"({"tag": "Player", "layer": "Player", "position": [-100, 5, 900], "components": {
            "Rigidbody": {"useGravity": false}, "BoxCollider": {"size": [1.8, 1.4, 4]}, "RaceDriver": {}}})");
        // Set before the first frame runs, as the component starts out local and another player's
        // car must not be taken for the player's own.
        car.Get<RaceDriver>()->local = local;
        game.Frame();
        return car;
    }

    /// Sets the car down on the pickup for a few steps, and takes it away again.
    void DriveInto(Object& car, const Object& pickup) {
        // The car stays on the pickup for several physics steps so that the overlap is noticed,
        // and then leaves, so that the next call makes a new entry instead of continuing the old
        // contact.
        car.SetPosition(pickup.Position());
        game.Wait(0.1);
        car.SetPosition({-100, 5, 900});
        game.Wait(0.1);
    }

    static Ref<RaceBonus> Pickup(std::string_view name) { return Find<RaceBonus>(name); }
    static std::string BonusText() { return Find<Label>("txtBonus")->Text(); }

    Ref<RaceRoomLink> link;
    Ref<Race> race;
};

TEST_F(RaceTest, TheLocalCarTakesAStarWhichMovesOnlyOnTheServersWord) {
    ASSERT_EQ(race->bonuses.size(), 3u);
    // The star count is kept outside the fixture, so the tests compare with the value at their
    // start rather than with zero.
    const int stars = LocalUserR::GetR();
    Object& other = Car(false);
    DriveInto(other, Pickup("bonus2")->Owner());
    EXPECT_FALSE(Pickup("bonus2")->completed) << "another player's phone tells of that";
    EXPECT_TRUE(link->movesAsked.empty());
    DestroyNow(&other);

    Object& mine = Car(true);
    DriveInto(mine, Pickup("bonus2")->Owner());
    EXPECT_TRUE(Pickup("bonus2")->completed);
    EXPECT_EQ(LocalUserR::GetR(), stars + 1);
    EXPECT_EQ(BonusText(), "+1");
    ASSERT_EQ(link->movesAsked.size(), 1u);
    // Pickups are numbered from 1 and places from 0: bonus2 stands in Place1 and is asked to go to
    // Place3.
    EXPECT_EQ(link->movesAsked[0], std::pair(2, 3)) << "the only empty place";
    EXPECT_EQ(Pickup("bonus2")->Owner().Parent()->Name(), "Place1") << "it waits for the server";

    DriveInto(mine, Pickup("bonus2")->Owner());
    EXPECT_EQ(link->movesAsked.size(), 1u) << "taken once";
    EXPECT_EQ(LocalUserR::GetR(), stars + 1);

    race->MoveBonus(2, 3);
    EXPECT_FALSE(Pickup("bonus2")->completed);
    EXPECT_EQ(Pickup("bonus2")->Owner().Parent()->Name(), "Place3");
    EXPECT_TRUE(Near(Pickup("bonus2")->Owner().Position(), {-40, 0, 1040}));
    DriveInto(mine, Pickup("bonus2")->Owner());
    ASSERT_EQ(link->movesAsked.size(), 2u) << "free again at its new place";
    // The move emptied Place1, which is now the only free place, so the second request names it.
    EXPECT_EQ(link->movesAsked[1], std::pair(2, 1));
}

TEST_F(RaceTest, TheCarsOwnTriggerTakesTheStarAsItsOwnDoesAndOnlyOnce) {
    const int stars = LocalUserR::GetR();
    EXPECT_TRUE(Pickup("bonus1")->Complete());
    EXPECT_FALSE(Pickup("bonus1")->Complete());
    EXPECT_EQ(LocalUserR::GetR(), stars + 1);
    // The second `Complete` returned false and must leave no trace: one star and one request in
    // all. bonus1 asks for Place3, the only place without a child.
    EXPECT_EQ(link->movesAsked, (std::vector<std::pair<int, int>>{{1, 3}}));
}

TEST_F(RaceTest, AFreePlaceIsDrawnAmongTheEmptyOnesOrElseThePresentOne) {
    Object& taken = Pickup("bonus1")->Owner();
    for (int draw = 0; draw < 20; ++draw) EXPECT_EQ(race->DrawFreePlace(taken), 3);

    // Every place full: the pickup stays where it stands, and with no place under it, at 0.
    Spawn(R"({"name": "Guest"})").SetParent(Find("Place3"));
    // A place counts as taken by having any child, pickup or not, so the guest fills Place3. With
    // nothing free the draw gives the pickup's own place: 0 for bonus1, 2 for bonus3.
    EXPECT_EQ(race->DrawFreePlace(taken), 0);
    EXPECT_EQ(race->DrawFreePlace(Pickup("bonus3")->Owner()), 2);
    taken.SetParent(race->Owner());
    EXPECT_EQ(race->DrawFreePlace(taken), 0) << "one free place is now Place0";
    Find("Guest")->SetParent(race->Owner());

    // Two empty places are both drawn.
    std::set<int> drawn;
    // With both places equally likely, 60 draws miss one of them with a chance of about 2 in 2^60,
    // so the test does not depend on luck.
    for (int draw = 0; draw < 60; ++draw) drawn.insert(race->DrawFreePlace(taken));
    EXPECT_EQ(drawn, (std::set<int>{0, 3}));
}

TEST_F(RaceTest, AMoveGoesToEveryPickupOfThatNumberAndAMissingPlaceFreesItWhereItIs) {
    Spawn(R"({"name": "bonus3b", "template": "Pickup"})").SetParent(race->Owner(), Keep::LocalPose);
    // The list is gathered again because the added pickup is not in the one the race already
    // holds. Its name, bonus3b, still has to count as number 3.
    race->bonuses = race->Owner().GetAllInChildren<RaceBonus>(Search::All);
    race->MoveBonus(3, 0);
    EXPECT_EQ(Pickup("bonus3")->Owner().Parent()->Name(), "Place0");
    EXPECT_EQ(Pickup("bonus3b")->Owner().Parent()->Name(), "Place0");
    EXPECT_EQ(Pickup("bonus1")->Owner().Parent()->Name(), "Place0") << "and the one that was there stays";

    Pickup("bonus2")->completed = true;
    const Vec3 before = Pickup("bonus2")->Owner().Position();
    // There is no Place9, so the pickup keeps its parent and position, but it is still made
    // available again. Otherwise it would stay taken with no further answer to wait for.
    race->MoveBonus(2, 9);
    EXPECT_FALSE(Pickup("bonus2")->completed);
    EXPECT_EQ(Pickup("bonus2")->Owner().Position(), before);
    EXPECT_EQ(Pickup("bonus2")->Owner().Parent()->Name(), "Place1");

    race->MoveBonus(4, 3);
    race->MoveBonus(-1, 3);
    EXPECT_EQ(Find("Place3")->ChildCount(), 0) << "numbers that no pickup has";
}

TEST_F(RaceTest, AChickenGivesItsStarsAndTheTextRisesAndFadesInTwoSeconds) {
    const int stars = LocalUserR::GetR();
    race->CompleteChicken(3);
    EXPECT_EQ(LocalUserR::GetR(), stars + 3);
    EXPECT_EQ(BonusText(), "+3");
    EXPECT_TRUE(race->showTxtBonus);
    const Ref<Label> text = Find<Label>("txtBonus");
    // Sampled at 1, 1.9 and 2.1 seconds: still opaque after the first, nearly gone just before the
    // end, and finished just after it.
    game.Wait(1);
    EXPECT_NEAR(text->color.a, 1, 0.01f);
    game.Wait(0.9);
    EXPECT_LT(text->color.a, 0.2f);
    EXPECT_TRUE(race->showTxtBonus);
    game.Wait(0.2);
    EXPECT_FALSE(race->showTxtBonus);
    const float left = text->color.a;
    game.Wait(0.5);
    EXPECT_EQ(text->color.a, left) << "it stays as last set";

    // Any text can be shown this way, and unlike `CompleteChicken` it leaves the star count alone.
    race->ShowBonus("START!");
    EXPECT_EQ(BonusText(), "START!");
    EXPECT_EQ(LocalUserR::GetR(), stars + 3);
}

TEST_F(RaceTest, TheLayerTableHoldsWhileTheMapIsLoadedAndLeavesThePairsAsTheyWere) {
    Physics& physics = Physics::Get();
    ASSERT_TRUE(physics.LayersCollide(Layer::kPlayer, Layer::kPlayer));
    ASSERT_TRUE(physics.LayersCollide(Layer::kPlayer, Layer::kDefault));
    ASSERT_FALSE(physics.LayersCollide(Layer::kTraffic, Layer::kZone));
    // The first and third entries change a pair, while the second asks for what already holds.
    // That one matters on the way back: undoing by inverting `hasCollision` would part the cars
    // from the default layer, so the earlier state has to be restored instead.
    Object& layered = Spawn(R"({"name": "Layered", "components": {"Race": {"collisions": [
        {"layer1": 9, "layer2": 9, "hasCollision": false}, {"layer1": 9, "layer2": 0, "hasCollision": true},
        {"layer1": 23, "layer2": 19, "hasCollision": true}, {"layer1": 40, "layer2": 0, "hasCollision": false}]}}})");
    game.Frame();
    EXPECT_FALSE(physics.LayersCollide(Layer::kPlayer, Layer::kPlayer));
    EXPECT_TRUE(physics.LayersCollide(Layer::kPlayer, Layer::kDefault));
    EXPECT_TRUE(physics.LayersCollide(Layer::kTraffic, Layer::kZone));

    const auto layeredRace = layered.Get<Race>();
    layeredRace->ApplyLayersPhysic(false);
    EXPECT_TRUE(physics.LayersCollide(Layer::kPlayer, Layer::kPlayer));
    EXPECT_TRUE(physics.LayersCollide(Layer::kPlayer, Layer::kDefault)) << "cars still stand on the ground";
    EXPECT_FALSE(physics.LayersCollide(Layer::kTraffic, Layer::kZone));
    // Taking the table back twice must change nothing more, since the first call has already
    // restored the pairs.
    layeredRace->ApplyLayersPhysic(false);
    EXPECT_TRUE(physics.LayersCollide(Layer::kPlayer, Layer::kDefault));

    layeredRace->ApplyLayersPhysic(true);
    EXPECT_FALSE(physics.LayersCollide(Layer::kPlayer, Layer::kPlayer));
    // The table is applied again just before, so this shows that destroying the component restores
    // the pairs without an explicit call. The settings belong to the global `Physics` object and
    // would otherwise outlast the map.
    DestroyNow(&layered);
    EXPECT_TRUE(physics.LayersCollide(Layer::kPlayer, Layer::kPlayer)) << "leaving the map without a word";
    EXPECT_FALSE(physics.LayersCollide(Layer::kTraffic, Layer::kZone));
}

/// The board with its 20 pictures, as the content has it.
class RaceLightsTest : public RaceTest {
protected:
    void SetUp() override {
        // The base scene comes first, because the lights act on its race: `started` is set when
        // the countdown ends.
        RaceTest::SetUp();
        lights = Spawn(R"({"name": "Canvas", "components": {"Canvas": {}},
                           "children": [{"template": "Race/RaceLights"}]})")
                     .FindChild("RaceLights")
                     ->Get<RaceLights>();
        ASSERT_TRUE(lights);
        game.Frame();
    }

    /// For each column: r a red lamp, g a green one, . both dark.
    std::string Board() const {
        std::string board;
        for (int i = 0; i < RaceLights::kColumns; ++i) {
            // Each column has two lamps, and each lamp has a black picture that must show exactly
            // when the lamp does not. A column with both lamps lit gives '?', which no expected
            // board contains.
            const bool red = lights->light_red[i]->ActiveSelf(), green = lights->light_green[i]->ActiveSelf();
            EXPECT_NE(red, lights->lights_black_down[i]->ActiveSelf()) << i;
            EXPECT_NE(green, lights->lights_black_up[i]->ActiveSelf()) << i;
            board += red && green ? '?' : red ? 'r' : green ? 'g' : '.';
        }
        return board;
    }

    /// The board's frame as it would be this long after `Activate`.
    void At(float seconds) {
        // Moves the start back instead of waiting, then runs one frame by hand. The game clock
        // stands still meanwhile, so a later `game.Wait` goes on from this age.
        lights->starttime = Time::Now() - seconds;
        lights->OnFrame();
    }

    Ref<RaceLights> lights;
};

TEST_F(RaceLightsTest, TheCountdownDarkensALampASecondRoundedHalfToEven) {
    lights->Activate();
    EXPECT_EQ(lights->mode, RaceLights::RaceLightKind::rlkRed);
    struct Case {
        float seconds;
        std::string_view board;
    };
    // The number of dark columns, counted from the left, is the elapsed time rounded with halves
    // going to the even number: 1.4 gives 1, 1.5 gives 2, 2.5 gives 2 again and 3.5 gives 4. At
    // 4.6 all five are dark, but the mode stays red until five seconds have passed.
    for (const Case& c : {Case{0, "rrrrr"},
                          {0.4f, "rrrrr"},
                          {1.4f, ".rrrr"},
                          {1.5f, "..rrr"},
                          {2.4f, "..rrr"},
                          {2.5f, "..rrr"},
                          {3.5f, "....r"},
                          {4.6f, "....."}}) {
        At(c.seconds);
        EXPECT_EQ(Board(), c.board) << c.seconds;
        EXPECT_EQ(lights->mode, RaceLights::RaceLightKind::rlkRed);
    }
}

TEST_F(RaceLightsTest, AfterFiveSecondsTheRaceStartsOnceGreenAndTheBoardGoesFiveSecondsLater) {
    // Lowered first so that the change made by the countdown can be seen.
    race->started = false;
    lights->Activate();
    At(5.1f);
    EXPECT_EQ(lights->mode, RaceLights::RaceLightKind::rlkGreen);
    EXPECT_TRUE(race->started);
    EXPECT_EQ(Board(), "ggggg");
    // The board is already 5.1 s old, so this brings it to 9.9 s, just short of its end at 10, and
    // the next wait to 10.2 s.
    game.Wait(4.8);
    EXPECT_TRUE(lights->Owner().Active());
    game.Wait(0.3);
    EXPECT_EQ(lights->mode, RaceLights::RaceLightKind::rlkOff);
    EXPECT_FALSE(lights->Owner().Active());
}

TEST_F(RaceLightsTest, ACountdownAfterTheStartLeavesItsLastRedPatternAndADragZoneStopsItsTiming) {
    race->StartRace();
    lights->Activate();
    At(5.1f);
    EXPECT_EQ(lights->mode, RaceLights::RaceLightKind::rlkGreen);
    // The mode turns green on time, but with the race already started the green lamps are not lit,
    // and the five dark columns of the red pattern remain.
    EXPECT_EQ(Board(), ".....");

    lights->Activate();
    // With `dzMode` set, elapsed time no longer drives the board: the single dark column set by
    // hand survives both 3.2 s and 9 s, and the mode stays red.
    lights->dzMode = true;
    lights->ShowLights(RaceLights::RaceLightKind::rlkRed, 1);
    At(3.2f);
    At(9);
    EXPECT_EQ(Board(), ".rrrr");
    EXPECT_EQ(lights->mode, RaceLights::RaceLightKind::rlkRed);
    lights->ShowLights(RaceLights::RaceLightKind::rlkOff, 0);
    EXPECT_EQ(Board(), ".....");
    for (int i = 0; i < RaceLights::kColumns; ++i) {
        EXPECT_TRUE(lights->lights_black_down[i]->ActiveSelf());
        EXPECT_TRUE(lights->lights_black_up[i]->ActiveSelf());
    }
}

TEST_F(RaceLightsTest, HidingTheBoardClearsEveryPictureAndKeepsItsColour) {
    // The search includes inactive objects, because unlit lamps are switched off and would be
    // missed. Five columns of four pictures make 20, and at least one more image belongs to the
    // board.
    const auto images = lights->Owner().GetAllInChildren<UiImage>(Search::All);
    ASSERT_GE(images.size(), 21u);
    const Color red = lights->light_red[0]->Get<UiImage>()->color;
    lights->SetActive(false);
    for (const auto& image : images) EXPECT_EQ(image->color.a, 0) << image->Owner().Path();
    lights->SetActive(true);
    for (const auto& image : images) EXPECT_EQ(image->color.a, 1) << image->Owner().Path();
    EXPECT_EQ(Color(red.r, red.g, red.b, 1), lights->light_red[0]->Get<UiImage>()->color);
}

/// A chicken in the middle of the plain, facing along z.
class ChickenTest : public RaceTest {
protected:
    /// The chicken of the content, with its clips, well due to hop and step.
    Chicken& Hen(Chicken::ChickenMode mode) {
        Chicken& hen =
            *Spawn(R"({"name": "chicken2", "template": "Race/Chicken", "position": [-100, 0, 1000]})").Get<Chicken>();
        hen.mode = mode;
        // Puts both timers far in the past, so a hop and a step are due at once. Tests that want
        // neither move them into the future.
        hen.last_jumping_time = hen.last_step_time = -10;
        return hen;
    }

    void Wall(float z) {
        // The box is 0.2 thick and centred 0.1 beyond `z`, so its near face lies exactly at `z`.
        Spawn(fmt::format(R"({{"position": [-100, 1, {}], "components": {{"BoxCollider": {{"size": [40, 2, 0.2]}}}}}})",
                          z + 0.1f));
    }
};

TEST_F(ChickenTest, AShadowFollowsReceivedPosesAFifthOfTheWayAtASixtieth) {
    Chicken& hen = Hen(Chicken::ChickenMode::OnlineShadow);
    game.Frame();
    const Vec3 from = hen.Owner().Position(), to = from + Vec3(6, 0, 0);
    hen.LerpTo({6, 0, 0}, to, 123);
    // A call covers `Time::Delta() * 5` of the way that remains: at a sixtieth of a second that is
    // a twelfth, or 0.5 of these 6 metres. The heading comes from the direction of travel, not
    // from the 123 passed as the angle.
    EXPECT_TRUE(Near(hen.Owner().Position(), from + Vec3(6 * Time::Delta() * 5, 0, 0)));
    EXPECT_TRUE(Near(hen.Owner().Forward(), kRight));
    hen.LerpTo({}, to, 0);
    EXPECT_TRUE(Near(hen.Owner().Forward(), kRight)) << "no way, no turn";

    // Values from the network may be infinite or not numbers. Either would spoil the pose for
    // good, so position and heading must come through unharmed.
    hen.LerpTo({kInfinity, 0, 0}, {std::nanf(""), 0, 0}, 0);
    EXPECT_TRUE(IsFinite(hen.Owner().Position()));
    EXPECT_TRUE(Near(hen.Owner().Forward(), kRight));
}

TEST_F(ChickenTest, AHitShadowTumblesForThreeSecondsWhilePosesStillMoveIt) {
    Chicken& hen = Hen(Chicken::ChickenMode::OnlineShadow);
    game.Frame();
    hen.Hit();
    EXPECT_TRUE(hen.Tumbling());
    EXPECT_NEAR(Length(hen.rotateAxis), 25, 1e-3f);
    const Quat before = hen.Owner().Rotation();
    game.Frame();
    // The turn is multiplied on the right, so it is applied about the chicken's own axes, once a
    // frame. Comparing both forward and up pins down the whole rotation, as one direction alone
    // would miss a roll around it.
    EXPECT_LT(Angle(hen.Owner().Rotation() * kForward, before * Euler(hen.rotateAxis) * kForward), 0.01f);
    EXPECT_LT(Angle(hen.Owner().Rotation() * kUp, before * Euler(hen.rotateAxis) * kUp), 0.01f);

    const Vec3 at = hen.Owner().Position();
    const Quat turned = hen.Owner().Rotation();
    hen.LerpTo({0, 0, -1}, at + Vec3(0, 0, -10), 180);
    EXPECT_LT(hen.Owner().Position().z, at.z);
    EXPECT_EQ(hen.Owner().Rotation(), turned) << "poses do not turn it while it tumbles";

    // Just under three seconds since the hit, and the next wait goes just over. After that the
    // rotation must hold still until a pose turns the chicken again.
    game.Wait(2.7);
    EXPECT_TRUE(hen.Tumbling());
    game.Wait(0.4);
    EXPECT_FALSE(hen.Tumbling());
    const Quat still = hen.Owner().Rotation();
    game.Frame();
    EXPECT_EQ(hen.Owner().Rotation(), still);
    hen.LerpTo({0, 0, -1}, at + Vec3(0, 0, -10), 180);
    EXPECT_TRUE(Near(hen.Owner().Forward(), -kForward));
}

TEST_F(ChickenTest, ShadowsFlapInTheAirAndRunOnTheGround) {
    Chicken& hen = Hen(Chicken::ChickenMode::OnlineShadow);
    ASSERT_TRUE(hen.anim);
    game.Frame();
    EXPECT_EQ(hen.anim->CurrentClip(), "run");
    EXPECT_NEAR(hen.floor_height, 0, 1e-4f);
    // Half a metre above the floor found at height 0 counts as being in the air, which switches
    // the clip.
    hen.Owner().SetPosition({-100, 0.5f, 1000});
    game.Frame();
    EXPECT_EQ(hen.anim->CurrentClip(), "runAngry");
}

TEST_F(ChickenTest, ByItselfItHopsStepsAndFallsBackToTheGround) {
    Chicken& hen = Hen(Chicken::ChickenMode::Offline);
    const Vec3 start = hen.Owner().Position();
    game.Frame();
    EXPECT_EQ(hen.obstacle_distance, Chicken::kLookAhead);
    // Rising at 1 m/s against a tenth of gravity, about 0.98 m/s², it peaks after about a second
    // at roughly 0.5 m and lands after about two. Hence the checks at 1 s and 2.5 s.
    EXPECT_NEAR(hen.speed.y, 1, 0.02f) << "a hop at once";
    game.Wait(1);
    EXPECT_GT(hen.altitude, 0.2f);
    game.Wait(1.5);
    EXPECT_NEAR(hen.altitude, 0, 0.02f) << "a tenth of gravity brings it down in about two seconds";
    EXPECT_GT(hen.Owner().Position().z - start.z, 0.2f);
    EXPECT_NEAR(hen.Owner().Position().x, start.x, 1e-3f) << "straight on, with nothing ahead";
}

TEST_F(ChickenTest, BeforeAWallItTurnsEveryFrameAndCloserThanAStepItMovesOnlyUpAndDown) {
    Wall(1000.5f);
    Chicken& hen = Hen(Chicken::ChickenMode::Offline);
    hen.speed = {0, 0, 3};
    // Both timers lie a second ahead, so neither a hop nor a step changes the speed set above
    // during this frame.
    hen.last_jumping_time = hen.last_step_time = Time::Now() + 1;
    game.Frame();
    // The wall is 0.5 m ahead and the point hit is 0.2 m above the feet, so the distance is the
    // slanted one, about 0.54 m.
    EXPECT_NEAR(hen.obstacle_distance, std::sqrt(0.5f * 0.5f + 0.2f * 0.2f), 0.01f) << "from its feet";
    EXPECT_EQ(hen.Owner().Position().z, 1000);
    EXPECT_GT(hen.speed.z, 2.9f) << "it would go on, but cannot";

    // With its timers run out, it turns every frame until it faces a free way, and stands still meanwhile.
    hen.last_jumping_time = -10;
    int frames = 0;
    // The limit keeps the test from hanging if no free way is ever found; the check after the loop
    // reports that case.
    for (; frames < 200; ++frames) {
        game.Frame();
        if (hen.obstacle_distance > Chicken::kFreeAhead) break;
        EXPECT_LT(Length(Vec2(hen.speed.x, hen.speed.z)), 0.01f) << "only the drag of a frame";
    }
    EXPECT_LT(frames, 200);
    EXPECT_LT(hen.Owner().Forward().z, 0.9f);
}

TEST_F(ChickenTest, AMasterTellsTheRoomItsPoseAtMostFiftyTimesASecond) {
    Hen(Chicken::ChickenMode::OnlineMaster);
    game.Wait(1);
    // At most 50 a second means at least 20 ms between messages. Frames come every 16.7 ms, so one
    // frame is too soon and the second is late enough: a message every 33 ms, or about 30 a
    // second.
    EXPECT_GE(link->chickenPoses, 28) << "every other frame at 60 a second";
    EXPECT_LE(link->chickenPoses, 32);
    const int before = link->chickenPoses;
    Find<Chicken>("chicken2")->mode = Chicken::ChickenMode::OnlineShadow;
    game.Wait(0.5);
    EXPECT_EQ(link->chickenPoses, before);
}

TEST_F(RaceTest, ASoundPlaysOnceWhereAsked) {
    AudioManager& sounds = *Spawn(R"({"name": "AudioManager", "position": [0, 0, 1000], "components": {
        "AudioManager": {"sounds": ["Race/Sounds/cluck1", "Race/Sounds/cluck2"]}}})")
                                .Get<AudioManager>();
    sounds.PlaySoundById({3, 1, 2}, 1);
    const Ref<Object> audio = sounds.Owner().FindChild("audio");
    ASSERT_TRUE(audio);
    // The position is taken relative to the manager, which stands at z = 1000, so 2 becomes 1002.
    EXPECT_TRUE(Near(audio->Position(), {3, 1, 1002}));
    const Ref<AudioSource> source = audio->Get<AudioSource>();
    EXPECT_TRUE(source->Playing());
    EXPECT_EQ(source->spatialBlend, 1);
    EXPECT_FALSE(source->loop);
    EXPECT_EQ(source->Clip(), sounds.sounds[1]);
    // The sound's object outlives its clip by a little: it is still there 0.2 s after the end and
    // gone by 0.4 s, so the clip is never cut off.
    game.Wait(sounds.sounds[1]->Length() + 0.2);
    EXPECT_TRUE(audio);
    game.Wait(0.2);
    EXPECT_FALSE(audio);

    // The list holds two sounds, with ids 0 and 1, so 2 and -1 lie just outside at either end and
    // must not create an object.
    sounds.PlaySoundById({}, 2);
    sounds.PlaySoundById({}, -1);
    EXPECT_EQ(sounds.Owner().ChildCount(), 0);
}

class RaceSceneTest : public GameTest {
protected:
    RaceSceneTest() { SetLogLevel(LogLevel::Warning); }
    // The log level is global, so it is put back for the tests that follow.
    ~RaceSceneTest() override { SetLogLevel(LogLevel::Info); }
};

TEST_F(RaceSceneTest, ItsPiecesStandReadyHensRunTheBallRestsAndTheTableGoesWithTheScene) {
    ProtectedStore().SetBool("isChamp", false);
    AddFile("Scenes/empty.scene.json", R"({"objects": []})");
    game.Load("race_test");
    game.Frame();
    const Ref<Race> race = Find<Race>("RaceFree");
    ASSERT_TRUE(race);
    ASSERT_EQ(race->bonuses.size(), 3u);
    for (const Ref<RaceBonus>& bonus : race->bonuses) {
        EXPECT_EQ(bonus->Owner().Tag(), RaceBonus::kTag);
        // Pickup numbers start at 1 and places at 0, so bonus1 belongs in Place0.
        EXPECT_EQ(bonus->Owner().Parent()->Name(), fmt::format("Place{}", bonus->Number() - 1));
    }
    EXPECT_TRUE(race->started);
    EXPECT_TRUE(race->txtBonus);
    EXPECT_FALSE(Physics::Get().LayersCollide(Layer::kPlayer, Layer::kPlayer));
    const Ref<Chicken> runner = Find<Chicken>("chicken0");
    ASSERT_TRUE(runner && runner->anim);
    const Vec3 from = runner->Owner().Position();
    const Ref<Object> ball = Find("Ball");
    const Vec3 ballAt = ball->Position();
    ASSERT_TRUE(Find<GameControl>("GameControl")->car);

    game.Wait(4);
    EXPECT_GT(Distance(runner->Owner().Position(), from), 0.3f);
    EXPECT_LT(runner->altitude, 1.5f);
    EXPECT_TRUE(Near(ball->Position(), ballAt, 0.3f)) << "held where the scene says the server has it";
    EXPECT_TRUE(Find("RaceLights")->Active());
    Find<RaceLights>("RaceLights")->Activate();
    // Five seconds of red and five of green make ten, so the board has switched itself off by now
    // and `Find` no longer returns it.
    game.Wait(11);
    EXPECT_FALSE(Find("RaceLights")) << "counted down, green and gone";

    // Loading another scene destroys the race, and with that its changes to the global layer pairs
    // must go too.
    game.Load("empty");
    EXPECT_TRUE(Physics::Get().LayersCollide(Layer::kPlayer, Layer::kPlayer));
}

}  // namespace
}  // namespace marvek
