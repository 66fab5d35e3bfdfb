/*
 * Tests figures, their gun and pedestrians by counted physics steps. An IBrain gets its Target
 * from waypoints, an enemy or the player, steers by TargetPosition and shows its decisions in
 * animator flags, which the tests read. Several tests write TargetPosition by hand to set a
 * distance or an angle exactly. Pedestrian works between the two: it takes the brain's Target and
 * writes a nearer TargetPosition. Flags follow a change only after a step, so run Steps before
 * reading them.
 */
#include "engine/assets/template.h"
#include "engine/core/clock.h"
#include "engine/physics/contact.h"
#include "engine/physics/rigidbody.h"
#include "support/game_test.h"
#include "support/test_car.h"
#include "world/figures/brain.h"
#include "world/figures/pedestrian.h"

namespace marvek {
namespace {

class FiguresTest : public GameTest {
protected:
    FiguresTest() {
        AddFile("T/Bullet.template.json", R"({"name": "Bullet", "components": {
            "Rigidbody": {"mass": 0.01, "useGravity": false}, "SphereCollider": {"radius": 0.02}}})");
        SpawnFlatGround();
    }

    /// A figure of the test yard, by default a zombie that is told nothing.
    IBrain& SpawnFigure(std::string_view brain = R"("mode": "Manual")", const Vec3& at = {}, float yaw = 0) {
        // The brain text goes between the braces of IBrain, so it must be bare JSON members
        // without braces of their own.
        return *Spawn(fmt::format(R"({{"template": "Props/zombie", "position": [{}, {}, {}], "rotation": [0, {}, 0],
                                       "components": {{"IBrain": {{{}}}}}}})",
                                  at.x, at.y, at.z, yaw, brain))
                    .Get<IBrain>();
    }

    // Waypoints are the children of an object tagged WaypointBase, in the order given, so a
    // point's place in the list is its index in the brain. A test that needs a second set destroys
    // Loop first.
    Object& SpawnWaypoints(std::initializer_list<Vec3> points) {
        Json children = Json::Array();
        for (const Vec3& point : points) children.Push(Json::Object({{"position", point}}));
        return Spawn(Json::Object({{"name", "Loop"}, {"tag", "WaypointBase"}, {"children", children}}).Dump());
    }

    Object& SpawnGun(const Vec3& at) {
        return Spawn(fmt::format(R"({{"name": "Gun", "tag": "Gun", "position": [{}, {}, {}], "components": {{
            "Weapon": {{"bullet": "T/Bullet", "OutSpawm": "Muzzle"}}, "SphereCollider": {{"radius": 0.3, "isTrigger": true}}}},
            "children": [{{"name": "Muzzle", "position": [0, 0, 0.4]}}]}})",
                                 at.x, at.y, at.z));
    }

    // The end lies half a step short of the last one, so rounding in the clock can neither drop
    // nor add a step: Steps(2) aims at 1.5 steps, goes on after the first and stops after the
    // second. The count is exact while a frame runs no more than one step.
    void Steps(int count) {
        const double end = Clock::Shared().stepTime + (count - 0.5) * kPhysicsStep;
        while (Clock::Shared().stepTime < end) game.Frame();
    }

    // Calls the contact handler directly, with the figure's own collider on both sides, so a hit
    // costs one health without anything having to move.
    static void Hit(IBrain& brain) {
        Collider& own = *brain.Owner().Get<Collider>();
        brain.OnContactBegin(Contact{own, own, {}, {}, {}});
    }
};

TEST_F(FiguresTest, AGunFiresOnTheFiftiethStepAtTwentyAlongItsMuzzleAndNotBefore) {
    Object& gun = SpawnGun({0, 1, 0});
    gun.SetEulerAngles({0, 90, 0});
    Weapon& weapon = *gun.Get<Weapon>();
    game.Frame();
    EXPECT_FALSE(weapon.Shoot) << "cleared at the start";
    weapon.Shoot = true;
    // R counts steps while Shoot is set: 49 steps leave it at 49 with no bullet, the fiftieth
    // fires, takes one round and puts R back to 0.
    Steps(49);
    EXPECT_EQ(weapon.R, 49);
    EXPECT_EQ(weapon.Ammo, 50);
    EXPECT_FALSE(Find("Bullet"));
    Steps(1);
    EXPECT_EQ(weapon.R, 0);
    EXPECT_EQ(weapon.Ammo, 49);
    const Ref<Object> bullet = Find("Bullet");
    ASSERT_TRUE(bullet);
    // The gun is turned 90 degrees about y, so its z axis points along world x. The bullet flies
    // that way at 20 but keeps its own unturned angles.
    EXPECT_TRUE(Near(bullet->Get<Rigidbody>()->Velocity(), {20, 0, 0}, 1e-3f));
    EXPECT_TRUE(Near(bullet->EulerAngles(), {0, 0, 0}));

    weapon.Ammo = 0;
    Steps(60);
    EXPECT_EQ(weapon.R, 0) << "without rounds it counts nothing";
}

TEST_F(FiguresTest, DeadAtZeroHealthWhichOneMoreHitDoesNotTakeBelow) {
    IBrain& brain = SpawnFigure(R"("mode": "Manual", "Health": 2)");
    Steps(2);
    Hit(brain);
    Steps(2);
    EXPECT_EQ(brain.Health, 1);
    EXPECT_FALSE(brain.animator->GetBool("Die"));
    Hit(brain);
    Steps(2);
    EXPECT_EQ(brain.Health, 0);
    EXPECT_TRUE(brain.animator->GetBool("Die"));
    Hit(brain);
    EXPECT_EQ(brain.Health, 0) << "one more hit leaves it dead";
    game.Wait(1.5);
    EXPECT_TRUE(brain.animator->IsState("Die"));

    // The flag stays while the health is 1, and goes above it.
    brain.Health = 1;
    Steps(2);
    EXPECT_TRUE(brain.animator->GetBool("Die"));
    brain.Health = 2;
    Steps(1);
    EXPECT_FALSE(brain.animator->GetBool("Die"));
}

TEST_F(FiguresTest, BeginsAtTheNearestWaypointTheFirstOfEquals) {
    SpawnWaypoints({{3, 0, 0}, {0, 0, 2}, {-2, 0, 0}, {5, 0, 5}});
    // The distances are 3, 2, 2 and about 7.1, so the second and third points tie and the lower
    // index, 1, wins.
    IBrain& brain = SpawnFigure(R"("mode": "Waypoint", "FindWaypoint": true, "ClosetWaypoint": true)");
    game.Frame();
    ASSERT_EQ(brain.waypoints.size(), 4u);
    EXPECT_EQ(brain.currentWaypoint, 1);
    EXPECT_EQ(brain.waypointmp, brain.waypoints[1]);
    EXPECT_TRUE(Near(brain.WaypointPosition, {0, 0, 2}));
}

TEST_F(FiguresTest, PassesReachedWaypointsButGoesRoundTheLoopOnceAtMost) {
    SpawnWaypoints({{0.5f, 0, 0}, {0, 0, 6}, {0, 0, 9}});
    IBrain& brain = SpawnFigure(R"("mode": "Waypoint", "FindWaypoint": true)");
    Steps(1);
    EXPECT_EQ(brain.currentWaypoint, 1) << "the first is within a metre";
    EXPECT_EQ(brain.Target, brain.waypoints[1]);
    EXPECT_TRUE(brain.AutoSpeed) << "it had no speed of its own";

    DestroyNow(Find("Loop"));
    DestroyNow(brain.Owner());
    // All three points are within a metre, so passing over reached ones would never end without
    // the limit of one round. An index of 3, one past the last, is accepted below; what matters is
    // that Target is set.
    SpawnWaypoints({{0.2f, 0, 0}, {0, 0, 0.3f}, {-0.4f, 0, 0}});
    IBrain& crowded = SpawnFigure(R"("mode": "Waypoint", "FindWaypoint": true)");
    Steps(3);
    EXPECT_GE(crowded.currentWaypoint, 0);
    EXPECT_LE(crowded.currentWaypoint, 3);
    EXPECT_TRUE(crowded.Target) << "it keeps to one of them";
}

TEST_F(FiguresTest, WithoutWaypointsItStands) {
    // The preset TargetPosition lies about 19 m away, so a figure that followed it without a
    // Target would leave its spot.
    IBrain& brain = SpawnFigure(R"("mode": "Waypoint", "FindWaypoint": true, "TargetPosition": [20, 0, 0])", {1, 0, 1});
    game.Wait(2);
    EXPECT_FALSE(brain.Target);
    EXPECT_TRUE(Near(brain.Owner().Position() * Vec3(1, 0, 1), {1, 0, 1}, 0.05f));
}

TEST_F(FiguresTest, HeadsByTheAngleOfItsWishInDegrees) {
    // Straight ahead is 0, to the right is positive, and it is measured in the figure's own frame.
    const struct {
        // In the last case the figure faces along x, so a target along z lies to its left, at -90.
        // The first has equal parts ahead and to the right, hence 45.
        Vec3 target;
        float yaw, direction;
    } cases[] = {{{5, 0, 5}, 0, 45}, {{-5, 0, -5}, 0, -135}, {{0, 0, 5}, 90, -90}};
    for (const auto& [target, yaw, direction] : cases) {
        SpawnWaypoints({target});
        IBrain& brain = SpawnFigure(R"("mode": "Waypoint", "FindWaypoint": true)", {}, yaw);
        brain.TargetPosition = target;
        Steps(3);
        EXPECT_NEAR(brain.animator->GetFloat("Direction"), direction, 0.5f) << target.x << " " << target.z;
        DestroyNow(Find("Loop"));
        DestroyNow(brain.Owner());
    }
}

TEST_F(FiguresTest, AChaserRunsFromAfarAndStopsToFightWithinTwoMetres) {
    Object& player = Spawn(R"({"name": "Player", "tag": "Player", "position": [0, 0, 15]})");
    IBrain& brain = SpawnFigure(R"("mode": "Chase")");
    game.Frame();
    EXPECT_EQ(brain.Target, &player);
    brain.TargetPosition = player.Position();
    Steps(2);
    EXPECT_EQ(brain.speed, 5);
    EXPECT_FALSE(brain.animator->GetBool("Fight"));

    // The distance is taken to TargetPosition, not to the player, who stays at z = 15. So 1.5 m
    // stops the brain and starts the fight, and 3 m ends the fight again.
    brain.TargetPosition = brain.Owner().Position() + Vec3(0, 0, 1.5f);
    Steps(2);
    EXPECT_EQ(brain.speed, 0);
    EXPECT_TRUE(brain.animator->GetBool("Fight"));
    brain.TargetPosition = brain.Owner().Position() + Vec3(0, 0, 3);
    Steps(2);
    EXPECT_FALSE(brain.animator->GetBool("Fight"));
}

TEST_F(FiguresTest, AnArmedHumanPicksUpTheGunIntoGunPlaceAndShootsWithinRange) {
    Spawn(R"({"name": "Enemy", "tag": "Zombie", "position": [0, 0, 4]})");
    Object& place = Spawn(R"({"name": "GunPlace", "position": [7, 1, 7]})");
    Object& gun = SpawnGun({0, 0.9f, 0.1f});
    IBrain& brain = SpawnFigure(R"("mode": "Armed", "type": "Human")");
    brain.TargetPosition = {0, 0, 4};
    Steps(3);
    EXPECT_TRUE(brain.animator->GetBool("Pickup"));
    EXPECT_EQ(brain.weapon, &gun);
    EXPECT_EQ(gun.Parent(), &place);
    EXPECT_TRUE(Near(gun.LocalPosition(), {0, 0, 0}));
    EXPECT_EQ(gun.Tag(), "Untagged");
    EXPECT_EQ(brain.WeaponMod, IBrain::WeapMod::Armed);

    Steps(2);
    EXPECT_EQ(brain.Target, brain.Enemy);
    EXPECT_EQ(brain.Ammo, 50);
    EXPECT_TRUE(brain.animator->GetBool("Shoot"));
    EXPECT_TRUE(gun.Get<Weapon>()->Shoot);
    EXPECT_EQ(brain.speed, 1);
    EXPECT_FALSE(brain.AutoSpeed);

    brain.TargetPosition = brain.Owner().Position() + Vec3(0, 0, 8);
    Steps(2);
    EXPECT_FALSE(gun.Get<Weapon>()->Shoot) << "out of range";
    EXPECT_TRUE(brain.AutoSpeed);
}

TEST_F(FiguresTest, AHumanDivesAndClimbsWhereATriggerSaysSo) {
    // Each tag is paired with the animator state it must lead to. Zone and figure are destroyed at
    // the end of a pass so that the next figure meets only its own zone.
    for (const auto& [tag, state] : {std::pair{"Dive", "Dive"}, {"Climb", "VerticalLedgeGrab"}}) {
        Object& zone = Spawn(fmt::format(R"({{"tag": "{}", "position": [0, 1, 0], "components": {{
            "BoxCollider": {{"size": [2, 2, 2], "isTrigger": true}}}}}})",
                                         tag));
        IBrain& brain = SpawnFigure(R"("mode": "Manual", "type": "Human")");
        game.Wait(0.3);
        EXPECT_TRUE(brain.animator->IsState(state)) << tag;
        DestroyNow(zone);
        DestroyNow(brain.Owner());
    }
}

TEST_F(FiguresTest, AZombieIgnoresTheGunAndTriggers) {
    SpawnGun({0, 0.9f, 0.1f});
    Spawn(R"({"name": "GunPlace"})");
    IBrain& brain = SpawnFigure(R"("mode": "Armed", "type": "Zombie")");
    Steps(3);
    EXPECT_FALSE(brain.weapon);
    EXPECT_EQ(FindWithTag("Gun")->Name(), "Gun");
}

TEST_F(FiguresTest, ACarKnocksAVillagerDownAndGoesOnAsIfItWereNotThere) {
    Spawn(R"({"name": "GameControl"})");
    Object& struck = SpawnCar(kSaloon, {0, 0, -25});
    // A twin with a clear road. Whatever speed is lost by rolling is lost by both, so the struck
    // car is compared with this one and not with the starting 14.
    Object& free = SpawnCar(kSaloon, {12, 0, -25});
    IBrain& villager =
        *Spawn(R"({"template": "Props/muzhik", "position": [0, 0, 0], "rotation": [0, 90, 0]})").Get<IBrain>();
    game.Frame();
    for (Object* car : {&struck, &free}) car->Get<Rigidbody>()->SetVelocity({0, 0, 14});
    game.WaitUntil([&] { return struck.Position().z > 8; }, 5);

    EXPECT_EQ(villager.Health, 0);
    game.Wait(1.5);
    EXPECT_TRUE(villager.animator->IsState("Die"));
    const Vec3 hit = struck.Get<Rigidbody>()->Velocity(), missed = free.Get<Rigidbody>()->Velocity();
    EXPECT_NEAR(Length(hit), Length(missed), 0.1f);
    EXPECT_LT(std::abs(hit.y), 0.2f) << "no kick upwards";
    EXPECT_NEAR(struck.EulerAngles().y, free.EulerAngles().y, 0.3f);
    EXPECT_NEAR(struck.Position().x, 0, 0.1f);
}

TEST_F(FiguresTest, ACarOfTheFleetStrikesAFigureOnceThoughItsBodyAndCabinBothPassThroughIt) {
    Spawn(R"({"name": "GameControl"})");
    // Starts with 3 health so that a second strike would show as 1; from 1 it would be hidden,
    // since health stops at 0.
    IBrain& zombie = SpawnFigure(R"("mode": "Manual", "Health": 3)");
    const Ref<Object> car = Instantiate("Uaz", Vec3(0, 0, -25), Quat());
    game.Frame();
    car->Get<Rigidbody>()->SetVelocity({0, 0, 14});
    game.WaitUntil([&] { return car->Position().z > 8; }, 5);
    // Without this, a car halted halfway could pass the test with only one of its parts having
    // struck.
    ASSERT_GT(car->Position().z, 8);
    EXPECT_EQ(zombie.Health, 2);
}

class PedestrianTest : public FiguresTest {
protected:
    /// A villager by a road along z, 7 m wide, who makes for `target`.
    Pedestrian& SpawnWalker(const Vec3& at, const Vec3& target) {
        Object& goal = Spawn(fmt::format(R"({{"name": "Goal", "position": [{}, 0, {}]}})", target.x, target.z));
        Object& figure = Spawn(fmt::format(R"({{"template": "Props/babushka", "position": [{}, 0, {}], "components": {{
            "IBrain": {{"mode": "Manual", "AutoSpeed": true}},
            "Pedestrian": {{"road": [[0, 0, -100], [0, 0, 100]], "halfWidth": 3.5, "clearance": 1.8}}}}}})",
                                           at.x, at.z));
        // In Manual mode the goal is set here by hand; Pedestrian turns it into the near points
        // that Aim reads.
        figure.Get<IBrain>()->Target = &goal;
        return *figure.Get<Pedestrian>();
    }

    static Vec3 Aim(const Pedestrian& walker) { return walker.Get<IBrain>()->TargetPosition * Vec3(1, 0, 1); }
};

TEST_F(PedestrianTest, LeadsAPaceAheadAndOffTheRoadWhileACarComes) {
    Pedestrian& walker = SpawnWalker({6, 0, 0}, {-6, 0, 0});
    Object& car = Spawn(R"({"name": "Car", "tag": "Player", "position": [0, 0, 200]})");
    Steps(1);
    EXPECT_FALSE(walker.waiting);
    EXPECT_TRUE(Near(Aim(walker), {6 - 1.3f, 0, 0}, 0.05f)) << "a pace towards the far side";

    car.SetPosition({0, 0, 40});
    Steps(1);
    EXPECT_TRUE(walker.waiting);
    // Half the road, 3.5, plus the clearance of 1.8 gives 5.3. With the car at 200 the walker
    // still aimed 1.3 ahead, from x = 6 to 4.7.
    EXPECT_TRUE(Near(Aim(walker), {5.3f, 0, 0}, 0.1f)) << "it waits at the verge";

    walker.Owner().SetPosition({1, 0, 0});
    Steps(1);
    // The edges are at 3.5 and -3.5. From x = 1 the nearer one is on the positive side, so the aim
    // is 4.5, past that edge; from -1 it mirrors to -4.5.
    EXPECT_NEAR(Aim(walker).x, 1 + 3.5f, 0.1f) << "off the road in a hurry, to the nearer side";

    walker.Owner().SetPosition({-1, 0, 0});
    Steps(1);
    EXPECT_NEAR(Aim(walker).x, -1 - 3.5f, 0.1f);

    walker.Owner().SetPosition({-6, 0, 3});
    Steps(1);
    EXPECT_TRUE(Near(Aim(walker), {-6, 0, 3 - 1.3f}, 0.1f)) << "along its own side it goes on";
}

TEST_F(PedestrianTest, AParkedCarIsNoReasonToWaitUnlessItIsClose) {
    Pedestrian& walker = SpawnWalker({6, 0, 0}, {-6, 0, 0});
    Object& car = SpawnCar(kSaloon, {0, 0, 30});
    car.SetTag("Player");
    Steps(2);
    EXPECT_FALSE(walker.CarNear());
    car.SetPosition({2, 0, 3});
    Steps(1);
    EXPECT_TRUE(walker.CarNear());
}

TEST_F(PedestrianTest, RestsFarFromTheCameraButNeverOnTheRoad) {
    // The goal lies straight along the verge, so the walk stays off the road and the camera's
    // distance alone decides on rest.
    Pedestrian& walker = SpawnWalker({6, 0, 0}, {6, 0, 30});
    Object& camera = Spawn(R"({"name": "Cam", "tag": "MainCamera", "position": [0, 2, 400]})");
    Steps(2);
    EXPECT_TRUE(walker.resting);
    const Vec3 still = walker.Owner().Position();
    game.Wait(1);
    EXPECT_TRUE(Near(walker.Owner().Position(), still, 1e-4f));

    camera.SetPosition({0, 2, 100});
    Steps(2);
    EXPECT_FALSE(walker.resting);
    game.Wait(1);
    EXPECT_GT(walker.Owner().Position().z, still.z + 0.5f) << "it walks on";

    camera.SetPosition({0, 2, 400});
    // x = 1 is within the road's 3.5 on either side, which overrules the distant camera.
    walker.Owner().SetPosition({1, 0, 0});
    Steps(2);
    EXPECT_FALSE(walker.resting) << "not in the middle of the road";
}

}  // namespace
}  // namespace marvek
