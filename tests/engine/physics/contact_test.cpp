/*
 * Checks which contact and trigger callbacks objects hear, in what order and with what data. A
 * TouchWitness on an object or its parent body records each begin, end, enter and exit as a line
 * with the other collider's name, and Take hands over the lines so far and clears them. Stays are
 * merely counted, because they come with every further step of a touch. Tests move, switch or
 * destroy things between steps, or from inside a callback, and compare the lines with the expected
 * list.
 */
#include "engine/physics/physics.h"
#include "engine/scene/describe.h"
#include "physics_test.h"

namespace marvek {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class TouchWitness : public Component {
public:
    // The defaults do nothing but are callable; calling an empty std::function would throw.
    std::function<void(const Contact&)> onBegin = [](const Contact&) {};
    std::function<void(Collider&)> onEnter = [](Collider&) {};
    // Counts contacts and triggers together, and Take doesn't reset it.
    int stays = 0;

    std::vector<std::string> Take() { return std::exchange(heard_, {}); }

    void OnContactBegin(const Contact& contact) override {
        // Noted before the callback runs, because that may destroy the other collider or this
        // witness.
        Note("begin", contact.other);
        onBegin(contact);
    }
    void OnContactStay(const Contact&) override { ++stays; }
    void OnContactEnd(const Contact& contact) override { Note("end", contact.other); }
    void OnTriggerEnter(Collider& other) override {
        Note("enter", other);
        onEnter(other);
    }
    void OnTriggerStay(Collider&) override { ++stays; }
    void OnTriggerExit(Collider& other) override { Note("exit", other); }

private:
    void Note(std::string what, const Collider& other) { heard_.push_back(what + " " + other.Owner().Name()); }

    std::vector<std::string> heard_;
};

COMPONENT(TouchWitness) {}

class ContactTest : public PhysicsTest {
protected:
    // The zone has no body and reaches 2 m from its centre in each direction.
    static TouchWitness& Zone(const Vec3& position = {}) {
        Object& zone = Box("Zone", position, Vec3(4));
        zone.Get<Collider>()->SetTrigger(true);
        return zone.Add<TouchWitness>();
    }
};

TEST_F(ContactTest, BothSidesHearOfAContactWithTheVelocityFromBeforeIt) {
    TouchWitness& wall = Box("Wall", {0, 0, 10.5f}, {9, 9, 1}).Add<TouchWitness>();
    Rigidbody& body = Floating(CreateObject("Car"));
    TouchWitness& car = body.Owner().Add<TouchWitness>();
    TouchWitness& bumper = Box("Bumper", kForward, Vec3(1), body.Owner()).Add<TouchWitness>();
    // The car has no collider of its own and hears the contact through its child, so own is the
    // bumper's. The relative velocity is the other side's minus one's own, and the normal points
    // from the other side towards the listener, so the wall sees both reversed.
    car.onBegin = [&](const Contact& contact) {
        EXPECT_EQ(&contact.own.Owner(), &bumper.Owner());
        EXPECT_FALSE(contact.otherBody);
        EXPECT_TRUE(Near(contact.relativeVelocity, {0, 0, -30}));
        EXPECT_TRUE(Near(contact.points.front().normal, -kForward));
        EXPECT_NEAR(contact.points.front().point.z, 10, 0.05f);
        // By the time of the callback the body has already been stopped, so the contact is the
        // place to learn the speed of the hit.
        EXPECT_LT(Length(body.Velocity()), 1);
    };
    wall.onBegin = [&](const Contact& contact) {
        EXPECT_EQ(contact.otherBody.Pointer(), &body);
        EXPECT_TRUE(Near(contact.relativeVelocity, {0, 0, 30}));
        EXPECT_TRUE(Near(contact.points.front().normal, kForward));
    };
    body.SetVelocity({0, 0, 30});
    Step(20);
    // Backing off ends the contact, so that the end callbacks are heard too.
    body.SetVelocity({0, 0, -5});
    Step(5);
    EXPECT_THAT(car.Take(), ElementsAre("begin Wall", "end Wall"));
    EXPECT_THAT(bumper.Take(), ElementsAre("begin Wall", "end Wall"));
    EXPECT_THAT(wall.Take(), ElementsAre("begin Bumper", "end Bumper"));
    EXPECT_GT(wall.stays, 2);
}

TEST_F(ContactTest, AFenceThatGetsABodyWhenItIsHitCanBePushedAway) {
    Object& fence = Box("Fence", {0, 0, 3});
    TouchWitness& witness = fence.Add<TouchWitness>();
    witness.onBegin = [&](const Contact&) {
        Floating(fence);
        // With the witness gone, a later contact can't give the fence a second body.
        DestroyNow(witness);
    };
    Rigidbody& car = Floating(Box("Car", {}), 1000);
    for (int i = 0; i < 100; ++i) {
        // As an acceleration it doesn't depend on the mass of 1000. The car touches the fence
        // after about 0.9 s, and even from a standstill it covers some 3 m in the 1.1 s left,
        // which takes the fence from 3 to about 6.
        car.AddForce({0, 0, 5}, ForceMode::Acceleration);
        Step();
    }
    EXPECT_GT(fence.Position().z, 5);
}

TEST_F(ContactTest, ATriggerReportsEachColliderOfABodyAndStopsNothing) {
    TouchWitness& zone = Zone();
    Rigidbody& body = Floating(Box("Cab", {0, 0, -5}));
    Box("Trailer", {0, 0, -2}, Vec3(1), body.Owner());
    TouchWitness& lorry = body.Owner().Add<TouchWitness>();
    body.SetVelocity({0, 0, 10});
    Step(60);
    EXPECT_THAT(zone.Take(), ElementsAre("enter Cab", "enter Trailer", "exit Cab", "exit Trailer"));
    EXPECT_THAT(lorry.Take(), ElementsAre("enter Zone", "enter Zone", "exit Zone", "exit Zone"));
    // Each collider overlaps the zone for 4 + 1 = 5 m, which is 25 steps of 0.2 m: one enter and
    // 24 stays, twice.
    EXPECT_NEAR(zone.stays, 48, 2);
    EXPECT_EQ(body.Velocity(), Vec3(0, 0, 10));
}

TEST_F(ContactTest, AColliderThatMeetsNoTriggersPassesThemUnheardButStillMeetsSolids) {
    TouchWitness& zone = Zone();
    TouchWitness& wall = Box("Wall", {0, 0, 9}, {9, 9, 1}).Add<TouchWitness>();
    Rigidbody& body = Floating(Box("Cab", {0, 0, -5}));
    Box("Bonnet", {0, 0, 2}, Vec3(1), body.Owner()).Get<Collider>()->SetMeetsTriggers(false);
    TouchWitness& car = body.Owner().Add<TouchWitness>();
    body.SetVelocity({0, 0, 10});
    Step(60);
    EXPECT_THAT(zone.Take(), ElementsAre("enter Cab", "exit Cab"));
    EXPECT_THAT(car.Take(), ElementsAre("enter Zone", "exit Zone", "begin Wall"));
    EXPECT_THAT(wall.Take(), ElementsAre("begin Bonnet")) << "the bonnet, which leads, stops the car";
    EXPECT_LT(body.Velocity().z, 1);

    // Switched while it overlaps, it begins and ends a touch like a collider that comes and goes.
    const Ref<Collider> parked = Box("Parked", {20, 0, 0.5f}).Get<Collider>();
    TouchWitness& inside = Floating(Box("Inside", {20, 0, 0})).Owner().Add<TouchWitness>();
    Collider& own = *inside.Get<Collider>();
    parked->SetTrigger(true);
    // A switch is noticed in the next step, so each value gets one. The first false comes before
    // any touch and is silent; the other three give enter, exit, enter.
    for (const bool meets : {false, true, false, true}) {
        own.SetMeetsTriggers(meets);
        Step();
    }
    EXPECT_THAT(inside.Take(), ElementsAre("enter Parked", "exit Parked", "enter Parked"));
    parked->SetMeetsTriggers(false);
    Step();
    EXPECT_THAT(inside.Take(), IsEmpty()) << "a trigger that meets no triggers still meets a solid";
}

TEST_F(ContactTest, ATriggerSeesWhatIsMovedByItsTransformButNotTheScenery) {
    TouchWitness& zone = Zone();
    Floor();
    for (const bool withBody : {false, true}) {
        Object& walker = Spawn(R"({"name": "Walker", "position": [9, 0, 0], "components": {"SphereCollider": {}}})");
        if (withBody) walker.Add<Rigidbody>().SetKinematic(true);
        Step();
        // The sphere's centre is 0.4 m from the zone's edge along x and y, so about 0.57 m away,
        // beyond its radius of 0.5. The floor overlaps the zone all along and is never reported,
        // as neither of the two moves.
        walker.SetPosition({2.4f, 2.4f, 0});  // only their bounds overlap
        Step();
        EXPECT_THAT(zone.Take(), IsEmpty());
        walker.SetPosition({2.4f, 0, 0});
        Step(3);
        // The first of the three steps is the enter. The count is put back to 0 for the second
        // pass.
        EXPECT_EQ(std::exchange(zone.stays, 0), 2);
        Destroy(walker);
        // A frame of no time is enough for the exit of a destroyed object to be heard.
        game.GetEngine().RunFrame(0);
        EXPECT_THAT(zone.Take(), ElementsAre("enter Walker", "exit Walker"));
    }
}

TEST_F(ContactTest, SwitchingTheTriggerEndsOneKindOfTouchAndBeginsTheOther) {
    // They overlap by just 0.01 m, so the one step as solids hardly parts them and they still
    // touch when the trigger returns.
    const Ref<Collider> traffic = Box("Traffic", {0, 0, 0.99f}).Get<Collider>();
    TouchWitness& car = Floating(Box("Car", {})).Owner().Add<TouchWitness>();
    for (const bool trigger : {true, false, true}) {
        traffic->SetTrigger(trigger);
        Step();
    }
    EXPECT_THAT(car.Take(),
                ElementsAre("enter Traffic", "exit Traffic", "begin Traffic", "end Traffic", "enter Traffic"));
}

TEST_F(ContactTest, LayerPairsHoldForEachColliderAndChangeAtRunTime) {
    Floor().SetLayer(Layer::kRoad);
    TouchWitness& zone = Zone();
    zone.Owner().SetLayer(Layer::kZone);
    Object& car = Box("Car", {0, 0.5f, 0});
    car.SetLayer(Layer::kPlayer);
    // The ghost sits inside the floor. If it took its layer from the car's body, it would push the
    // car up and the zone would hear of it.
    Box("Ghost", -kUp, Vec3(1), car).SetLayer(Layer::kNoIteraction);
    Object& traffic = Box("Traffic", {1.4f, 0.5f, 0});
    traffic.SetLayer(Layer::kTraffic);
    traffic.Add<Rigidbody>().SetKinematic(true);
    const Rigidbody& body = Falling(car);
    Step(150);
    EXPECT_NEAR(car.Position().y, 0.5f, 0.01f);
    EXPECT_THAT(zone.Take(), ElementsAre("enter Car"));

    // The car has to be asleep here: the change of layers must wake it, or it would stay in the
    // air over a floor it no longer meets. It then falls the 3 m out of the zone in about 0.8 s,
    // within the 50 steps.
    ASSERT_TRUE(body.Sleeping());
    traffic.SetLayer(Layer::kDefault);
    Physics::Get().SetLayersCollide(Layer::kRoad, Layer::kPlayer, false);
    Step(50);
    EXPECT_THAT(zone.Take(), ElementsAre("enter Traffic", "exit Car"));
    EXPECT_THROW(Physics::Get().SetLayersCollide(0, 32, false), std::exception);
}

TEST_F(ContactTest, CallbacksMayDestroyEitherSideAndEachEnterHasItsExit) {
    Floor();
    TouchWitness& pit = Zone();
    pit.onEnter = [](Collider& other) { DestroyNow(other.Owner()); };
    Falling(Box("A", {-1, 0.5f, 0}));
    Falling(Box("B", {1, 0.5f, 0}));
    Step(2);
    // Both enters come before the exits, and the exits still arrive, with their names, for objects
    // that are already destroyed.
    EXPECT_THAT(pit.Take(), ElementsAre("enter A", "enter B", "exit A", "exit B"));

    int taken = 0;
    TouchWitness& bonus = Zone({20, 3, 0});
    bonus.onEnter = [&](Collider&) {
        ++taken;
        DestroyNow(bonus.Owner());
    };
    Object& car = Floating(Box("Car", {20, 3, 0})).Owner();
    Box("Wheel", {}, Vec3(1), car);
    TouchWitness& driver = car.Add<TouchWitness>();
    Step(2);
    // Car and wheel both touch the zone in the same step, but the first enter destroys it, so its
    // callback doesn't run for the second. The driver still hears both enters, and an exit for
    // each.
    EXPECT_EQ(taken, 1);
    EXPECT_THAT(driver.Take(), ElementsAre("enter Zone", "enter Zone", "exit Zone", "exit Zone"));
}

TEST_F(ContactTest, NobodyLeavesAZoneWhenTheSceneGoes) {
    AddFile("Scenes/empty.scene.json", R"({"objects": []})");
    TouchWitness& zone = Zone();
    KeepAcrossScenes(zone.Owner());
    Floating(Box("Car", {}));
    Step();
    game.Load("empty");
    Step();
    // The zone outlives the scene and the car doesn't, yet no exit follows, unlike when a single
    // object is destroyed.
    EXPECT_THAT(zone.Take(), ElementsAre("enter Car"));
}

}  // namespace
}  // namespace marvek
