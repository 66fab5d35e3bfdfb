/*
 * Checks how network ids are computed and how a door moves between its closed and open poses.
 * Apart from the id formula, which is called directly, the tests spawn objects from scene text,
 * call the door's methods and then step the game's clock, because a door turns only as frames
 * pass. A test reads the outcome from the door's status and its local pose. Doors need one frame
 * after spawning before they are driven; SpawnGate runs it, while a test that spawns its own gate
 * runs it itself.
 */
#include "online/doors/door.h"

#include "engine/core/clock.h"
#include "engine/core/rotation.h"
#include "engine/scene/describe.h"
#include "online/doors/doors_test.h"
#include "online/doors/network_id.h"

namespace marvek {

COMPONENT(RecordingRoom) {}

namespace {

// The id is 92 per letter of the parent's name, plus 7 per letter of the object's name, plus 300x
// + 800y + 10z rounded once as a sum.
TEST(NetworkIdTest, ComesFromTheNamesAndTheWorldPlaceRoundedHalfToEven) {
    struct Case {
        int parentName, name;
        Vec3 position;
        int id;
    };
    // The first row gives 5 * 92 + 4 * 7 + 300 + 1600 + 5 = 2393.
    for (const Case& c : {Case{5, 4, {1, 2, 0.5f}, 2393},
                          {0, 0, {0, 0, 0.05f}, 0},  // 0.5
                          {0, 0, {0, 0, 0.15f}, 2},  // 1.5
                          {0, 0, {0, 0, 0.25f}, 2},  // 2.5
                          {0, 3, {-1, 0, 0}, 21 - 300},
                          {1, 0, {0.001f, 0.001f, 0}, 92 + 1}}) {  // 0.3 + 0.8 = 1.1
        EXPECT_EQ(NetworkId(c.parentName, c.name, c.position), c.id) << c.position.x << " " << c.position.z;
    }
}

class DoorTest : public DoorsTest {};

TEST_F(DoorTest, ADoorAndALockTakeTheirIdsFromTheirObjectsAsTheyAreMade) {
    Object& gates = Spawn(R"({"name": "Ворота", "position": [1, 2, 0], "children": [
        {"name": "Leaf", "position": [0, 0, 0.5], "components": {"Door": {}}}]})");
    // The place is the world one, (1, 2, 0.5), which adds the parent's position to the leaf's own
    // and gives 300 + 1600 + 5 = 1905. The six Cyrillic letters take twelve bytes in UTF-8, so a
    // byte count would put the id 552 too high.
    EXPECT_EQ(gates.FindChild("Leaf")->Get<Door>()->id, 6 * 92 + 4 * 7 + 1905) << "letters, not bytes";
    const Ref<Door> root =
        Spawn(R"({"name": "Gates", "position": [0, 0, 0.15], "components": {"Door": {}}})").Get<Door>();
    EXPECT_EQ(root->id, 5 * 7 + 2) << "a root has no parent's name";
    SpawnGate();
    // The lock's world z is 20 - 2 = 18, so the place adds -900 + 1040 + 180 = 320 and the id is
    // 744.
    EXPECT_EQ(lock->id, 4 * 92 + 8 * 7 + RoundToInt(-3 * 300 + 1.3f * 800 + 18 * 10));
}

TEST_F(DoorTest, OpensByEasingFromItsPresentPoseAndRestsExactlyOnceTheOpeningTimeHasPassed) {
    // A "null" program leaves the lock out, so nothing but the test drives the door.
    const Ref<Door> door = SpawnGate("null");
    ASSERT_TRUE(door->OpenDoor());
    const float start = Time::Now();
    EXPECT_EQ(door->status, DoorStatus::dsOpening);
    float last = 0;
    float halfWay = 0;
    while (door->status == DoorStatus::dsOpening) {
        // Ends the loop with a failure if the door never reaches its open state.
        ASSERT_LT(Time::Now() - start, 1.3f);
        game.Frame();
        // The status is read again because the frame just run may have finished the move, and the
        // limits below hold only while it is under way.
        if (door->status == DoorStatus::dsOpening) {
            EXPECT_LT(Time::Now() - start, 1.2f + 1e-4f) << "it ends in the first frame past the opening time";
            EXPECT_GE(Yaw(*door), last);
            last = Yaw(*door);
            if (Time::Now() - start < 0.6f) halfWay = last;
        }
    }
    EXPECT_EQ(door->status, DoorStatus::dsOpened);
    EXPECT_GT(Time::Now() - start, 1.2f);
    // A turn at constant speed would have reached only 45 degrees by then.
    EXPECT_GT(halfWay, 60) << "each frame starts from where the last one left it, so it is far along by half time";
    EXPECT_FLOAT_EQ(Yaw(*door), 90);
    EXPECT_TRUE(Near(door->rotateStartLocalEulerAngle, {})) << "the pose that the move began from";
}

TEST_F(DoorTest, TurnedBackHalfWayItClosesFromWhereItIsAndOpensAgainToTheSamePose) {
    const Ref<Door> door = SpawnGate("null");
    door->OpenDoor();
    game.Wait(0.1);
    const float midway = Yaw(*door);
    ASSERT_GT(midway, 10);
    ASSERT_LT(midway, 80);
    door->CloseDoor();
    EXPECT_FLOAT_EQ(door->rotateStartLocalEulerAngle.y, midway);
    game.Frame();
    EXPECT_LT(Yaw(*door), midway);
    EXPECT_TRUE(game.WaitUntil([&] { return door->status == DoorStatus::dsClosed; }, 1.1));
    EXPECT_TRUE(door->Owner().LocalRotation() == door->closedRot);

    // Opening from half way, and again from open, ends on the one open pose and does not turn past it.
    door->OpenDoor();
    game.Wait(0.4);
    door->OpenDoor();
    EXPECT_TRUE(game.WaitUntil([&] { return door->status == DoorStatus::dsOpened; }, 1.3));
    EXPECT_FLOAT_EQ(Yaw(*door), 90);
    door->OpenDoor();
    game.Wait(1.3);
    EXPECT_FLOAT_EQ(Yaw(*door), 90);
}

TEST_F(DoorTest, AnOpenPoseOfItsOwnGivesPlaceAndTurn) {
    Object& gate = Spawn(R"({"name": "Gate", "children": [
        {"name": "Up", "position": [0, 3, 1], "rotation": [0, 0, 80]},
        {"name": "Boom", "position": [0, 1, 0], "components": {"Door": {"opened": "../Up", "rotateLocalEulerDelta": [0, 45, 0],
                                                                          "closing_time": 0.5}}}]})");
    const Ref<Door> door = gate.FindChild("Boom")->Get<Door>();
    // Lets the door start before it is told to open.
    game.Frame();
    door->OpenDoor();
    ASSERT_TRUE(game.WaitUntil([&] { return door->status == DoorStatus::dsOpened; }, 1.3));
    EXPECT_TRUE(Near(door->Owner().LocalPosition(), {0, 3, 1}));
    // The turn comes from "Up", and the 45 degree delta given beside it has no effect.
    EXPECT_LT(Angle(door->Owner().LocalRotation(), Euler(0, 0, 80)), 1e-3f);
    door->CloseDoor();
    ASSERT_TRUE(game.WaitUntil([&] { return door->status == DoorStatus::dsClosed; }, 0.6));
    EXPECT_TRUE(Near(door->Owner().LocalPosition(), {0, 1, 0}));
}

TEST_F(DoorTest, ALockedDoorNeitherOpensNorCloses) {
    const Ref<Door> door = SpawnGate("null");
    door->locked = true;
    EXPECT_FALSE(door->OpenDoor());
    // Longer than the 1.2 second opening, so a move that had wrongly begun would be over and show.
    game.Wait(1.5);
    EXPECT_EQ(door->status, DoorStatus::dsClosed);
    EXPECT_FLOAT_EQ(Yaw(*door), 0);

    door->locked = false;
    door->OpenDoor();
    game.Wait(1.5);
    door->locked = true;
    door->CloseDoor();
    game.Wait(1.5);
    EXPECT_EQ(door->status, DoorStatus::dsOpened);
    EXPECT_FLOAT_EQ(Yaw(*door), 90);
}

TEST_F(DoorTest, SetImmeadiatelyShowsTheRoomsStateFromTheNextFrameUnlessClosingTakesLonger) {
    struct Case {
        bool locked, isOpened, startOpen;
        float closingTime;
        DoorStatus after;
        float yaw;  ///< after one frame
    };
    for (const Case& c : {Case{false, true, false, 1, DoorStatus::dsOpened, 90},
                          {false, false, true, 1, DoorStatus::dsClosed, 0},
                          {false, true, true, 1, DoorStatus::dsOpened, 90},
                          {false, false, true, 1.2f, DoorStatus::dsClosed, 0},  // as long as opening
                          {true, true, false, 1, DoorStatus::dsClosed, 0},
                          {true, false, true, 1, DoorStatus::dsOpened, 90}}) {
        const Ref<Door> door = SpawnGate("null");
        door->closing_time = c.closingTime;
        if (c.startOpen) {
            // Opened before the lock flag is set, since a locked door would ignore the call and
            // stay closed.
            door->SetImmeadiately(true);
            game.Frame();
        }
        door->locked = c.locked;
        door->SetImmeadiately(c.isOpened);
        // Backdating the start by the opening time makes the next frame see the move as past its
        // end. This holds for closing and for a locked door too, though the locked one keeps its
        // pose.
        EXPECT_FLOAT_EQ(door->start_changing_time, Time::Now() - door->opening_time);
        game.Frame();
        EXPECT_EQ(door->status, c.after) << c.locked << c.isOpened << c.startOpen << c.closingTime;
        EXPECT_NEAR(Yaw(*door), c.yaw, 1e-3f) << c.locked << c.isOpened << c.startOpen << c.closingTime;
        DestroyNow(&door->Owner().Root());
    }

    // Closing that takes longer than opening is only part done by then, and goes on as a usual closing.
    const Ref<Door> door = SpawnGate("null");
    // Twice the opening time, so the backdated start leaves the closing half done with about 1.2
    // seconds to go, which the 1.3 second wait below covers.
    door->closing_time = 2.4f;
    door->SetImmeadiately(true);
    game.Frame();
    door->SetImmeadiately(false);
    game.Frame();
    EXPECT_EQ(door->status, DoorStatus::dsClosing);
    EXPECT_GT(Yaw(*door), 0);
    EXPECT_LT(Yaw(*door), 90);
    EXPECT_TRUE(game.WaitUntil([&] { return door->status == DoorStatus::dsClosed; }, 1.3));
}

}  // namespace
}  // namespace marvek
