/*
 * Checks how scene objects pass poses down the parent chain, tell components about moves, and are
 * found by name, path, tag or interface. Objects are built from JSON or code, changed through
 * parents and siblings, then read back through handles. TestTower serves as both move counter and
 * search target.
 */
#include "engine/scene/describe.h"
#include "support/game_test.h"

namespace marvek {
namespace {

using testing::ElementsAre;

class Bell {
public:
    virtual int Rings() const = 0;

protected:
    // Protected and non-virtual, so a component can be reached through Bell but not deleted
    // through it.
    ~Bell() = default;
};

class TestTower : public Component, public Bell {
public:
    int moves = 0;

    int Rings() const override { return 3; }
    void OnMoved(const Object&) override { ++moves; }
};

COMPONENT(TestTower) {}

using ObjectTest = GameTest;

TEST_F(ObjectTest, WorldPosesFollowEveryParentAndSurviveReparenting) {
    Object& root = Spawn(R"({"position": [10, 0, 0], "rotation": [0, 90, 0], "scale": 2,
                             "children": [{"name": "arm", "children": [{"name": "hand", "position": [0, 0, 1]}]}]})");
    Object& hand = *root.FindChild("arm/hand");
    // The yaw of 90 degrees turns local +Z to world +X and the scale doubles it: 10 + 2 * 1 = 12.
    EXPECT_TRUE(Near(hand.Position(), {12, 0, 0}));

    root.SetPosition({20, 0, 0});
    EXPECT_TRUE(Near(hand.Position(), {22, 0, 0}));
    EXPECT_TRUE(Near(hand.PointToLocal({26, 0, 0}), {0, 0, 2}));

    hand.SetPosition({20, 4, 0});
    EXPECT_TRUE(Near(hand.LocalPosition(), {0, 2, 0}));

    hand.SetParent({});
    EXPECT_TRUE(Near(hand.Position(), {20, 4, 0}));
    EXPECT_TRUE(Near(hand.Forward(), kRight));
    EXPECT_TRUE(Near(hand.LocalScale(), Vec3(2)));
    EXPECT_THROW(root.SetParent(root.FindChild("arm")), std::logic_error);
}

TEST_F(ObjectTest, AWatcherHearsOfEveryMoveAboveItEvenIfNobodyReadsThePose) {
    Object& first = CreateObject("first");
    Object& second = CreateObject("second");
    TestTower& tower = CreateObject("tower", first).Add<TestTower>();
    first.SetPosition(kUp);
    first.SetPosition(kRight);
    // Nothing reads the pose between the two moves, so merging them into one pending change would
    // give 1.
    EXPECT_EQ(tower.moves, 2);

    tower.Owner().SetParent(second);
    // Cleared after the reparenting, so that only the later moves count: two of second, none of
    // first.
    tower.moves = 0;
    first.SetPosition(kUp);
    second.SetPosition(kUp);
    second.SetPosition(kRight);
    EXPECT_EQ(tower.moves, 2);
}

TEST_F(ObjectTest, FindingSeesActiveObjectsOldestFirst) {
    Object& street = Spawn(R"({"name": "street", "children": [
        {"name": "house", "tag": "Home"},
        {"name": "house", "tag": "Home", "children": [{"name": "door", "components": {"TestTower": {}}}]}]})");
    Object &older = street.Child(0), &newer = street.Child(1);

    older.SetActive(false);
    EXPECT_EQ(Find("house"), Ref<Object>(newer));
    older.SetActive(true);
    newer.SetSiblingIndex(0);
    // Age decides, not sibling order: newer now stands first in the street, yet older is still
    // found.
    EXPECT_EQ(Find("house"), Ref<Object>(older));
    EXPECT_THAT(FindAllWithTag("Home"), ElementsAre(Ref<Object>(older), Ref<Object>(newer)));
    EXPECT_THAT(street.Children(), ElementsAre(Ref<Object>(newer), Ref<Object>(older)));

    // The older house has no door, so the search must go on past the first match.
    EXPECT_TRUE(Find("house/door"));
    EXPECT_TRUE(Find("/street/house/door"));
    EXPECT_FALSE(Find("/house"));
    older.SetName("shed");
    EXPECT_EQ(Find("shed"), Ref<Object>(older));

    const Ref<Bell> bell = FindRole<Bell>("door");
    EXPECT_EQ(bell->Rings(), 3);
    EXPECT_FALSE(FindRole<Bell>("shed"));
    street.SetActive(false);
    EXPECT_FALSE(Find("door") || FindFirst<Bell>() || FindWithTag("Home"));
    EXPECT_EQ(FindFirst<Bell>(Search::All), bell);
    DestroyNow(street);
    EXPECT_FALSE(bell);
}

}  // namespace
}  // namespace marvek
