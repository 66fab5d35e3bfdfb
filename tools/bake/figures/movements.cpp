// The movements that are keyed by hand. Swimmers lie about a metre above their root, so that a wader need not move to
// become one.

#include "bake/figures/posture.h"
#include "engine/core/curve.h"

namespace marvek::figures {
namespace {

// Reads a value off a smooth curve through pairs of [phase, value], given in order of phase. A
// movement that loops needs the same value at 0 and at 1, or it jumps at the seam.
float Keyed(float phase, std::initializer_list<std::pair<float, float>> keys) {
    Curve curve{.smooth = true};
    for (const auto& [time, value] : keys) curve.keys.push_back({time, value});
    return curve.Evaluate(phase);
}

/// Keys of [phase, x, y, z].
Vec3 KeyedPoint(float phase, std::initializer_list<Vec4> keys) {
    Vec3 point;
    for (int axis = 0; axis < 3; ++axis) {
        Curve curve{.smooth = true};
        // key[0] is the phase, so axis 0 reads key[1]. The three curves share their phases.
        for (const Vec4& key : keys) curve.keys.push_back({key[0], key[axis + 1]});
        point[axis] = curve.Evaluate(phase);
    }
    return point;
}

/// What is keyed for the right limb, for either.
Vec3 For(int limb, const Vec3& right) {
    // Limb 0 is the right one and keeps its x; limb 1 gets it negated, so {0.1, 1, 0} becomes
    // {-0.1, 1, 0}.
    return right * Vec3(kSides[limb], 1, 1);
}

// One full swing for each unit of phase, so a loop closes if the phase is multiplied by a whole
// number.
float Wave(float phase) {
    return std::sin(2 * kPi * phase);
}

// Goes from 0 at `from` to 1 at `to` with a soft start and stop. One of these minus a later one
// makes a pulse that rises, holds and returns to 0.
float Eased(float phase, float from, float to) {
    return SmoothStep(InverseLerp(from, to, phase));
}

Quat Pitched(float degrees) {
    return Euler(degrees, 0, 0);
}

/// Turns the palm from the body to where the elbow points.
Quat PalmBack(int limb, float share = 1) {
    // The sign follows the side, so the two palms turn as mirror images.
    return Euler(0, -kSides[limb] * 80 * share, 0);
}

// A foot flat on the ground, in the root's space, with the toes 8 degrees out and the knee
// pointing the same way.
Posture::Leg StandingLeg(int limb) {
    const Quat toeOut = Euler(0, kSides[limb] * 8, 0);
    return {For(limb, {0.112f, kAnkleHeight, -0.02f}), toeOut, toeOut * kForward};
}

/// A leg that hangs from the hips in their own space, with the foot pointed.
void TrailLeg(Posture& posture, int limb, const Vec3& ankle, float pointed, float kneeOut = 0.1f) {
    // The hips have to be set before this is called. It replaces the whole leg, so changes to a
    // leg must come after it.
    const Quat& hips = posture.hips.rotation;
    posture.legs[limb] = {posture.HipJoint(limb) + hips * For(limb, ankle), hips * Pitched(pointed),
                          hips * For(limb, {kneeOut, 0, 1})};
}

/// An arm that is keyed in the chest's space.
void StretchArm(Posture& posture, int limb, const Vec3& wrist, const Vec3& elbow) {
    // Needs the chest to be set first. It replaces the whole arm, the hand included.
    posture.arms[limb] = {posture.Shoulder(limb) + posture.chest * For(limb, wrist), posture.chest * For(limb, elbow)};
}

Posture Relaxed(float phase) {
    // Two breaths and one shift of weight to a cycle. Both are 0 at phase 0, which makes
    // Relaxed(0) a neutral base for other movements.
    const float breath = Wave(2 * phase), shift = Wave(phase);
    Posture posture;
    posture.hips = {{0.014f * shift, 0.967f, 0}, Euler(0, 2 * shift, 0.8f * shift)};
    posture.chest = Euler(-1 - 0.8f * breath, -shift, -shift);
    posture.head = Euler(1 + 0.6f * breath, 5 * Wave(phase + 0.2f), 0);
    for (int limb = 0; limb < 2; ++limb) {
        posture.legs[limb] = StandingLeg(limb);
        posture.SwingArm(limb, -3 + breath, 17, 9 + 0.5f * breath);
    }
    return posture;
}

Posture Yawn(float phase) {
    // Reaches 1 at 0.35, holds until 0.65 and is back at 0 by 0.95. At 0 the lines below give
    // Relaxed(0) again, arms included, so the yawn starts and ends in the standing pose.
    const float stretch = Eased(phase, 0.05f, 0.35f) - Eased(phase, 0.65f, 0.95f);
    Posture posture = Relaxed(0);
    posture.hips.position.z += 0.035f * stretch;
    posture.chest = posture.chest * Euler(-11 * stretch, 0, 4 * stretch * Wave(phase));
    posture.head = posture.head * Pitched(-24 * stretch);
    posture.SwingArm(1, -3 - 12 * stretch, 17 + 85 * stretch, 9 + 50 * stretch);
    posture.SwingArm(0, -3 + 60 * stretch, 17 + 115 * stretch, 9);
    const Vec3 beforeMouth{0.1f, 1.56f, 0.13f};
    // Comes after SwingArm, which would undo it. The square holds the hand back, so the arm lifts
    // before it closes in on the mouth: at a stretch of 0.5 it is a quarter of the way there.
    posture.arms[0].wrist = Lerp(posture.arms[0].wrist, beforeMouth, Square(stretch));
    posture.arms[0].elbow += kRight * stretch * 0.7f;
    return posture;
}

Posture Tread(float phase) {
    Posture posture;
    posture.hips = {{0, 0.62f + 0.012f * Wave(2 * phase), -0.05f}, Pitched(14)};
    posture.chest = Pitched(12);
    posture.head = Pitched(-4);
    for (int limb = 0; limb < 2; ++limb) {
        // The legs are half a cycle apart. Height and depth are a quarter apart, so each ankle
        // runs round an ellipse, 0.09 up and down by 0.14 to and fro.
        const float kick = phase + 0.5f * limb;
        TrailLeg(posture, limb, {0.1f, -0.64f + 0.09f * Wave(kick), 0.1f + 0.14f * Wave(kick + 0.25f)}, 35, 0.4f);
        StretchArm(posture, limb, {0.24f + 0.13f * Wave(phase), -0.27f, 0.26f - 0.07f * Wave(phase)}, {1, 0, -0.7f});
        // Set after StretchArm, which replaces the hand. The tilt runs a quarter cycle ahead of
        // the sweep, between 0.05 and 0.75 of the full turn.
        posture.arms[limb].hand = PalmBack(limb, 0.4f + 0.35f * Wave(phase + 0.25f));
    }
    return posture;
}

Posture Stroke(float phase) {
    // Lifts the upper body, most at 0.45 as the hands come in: 13 degrees off the chest's pitch,
    // 12 off the head's and 5 off the hips'.
    const float rise = Keyed(phase, {{0, 0}, {0.15f, 0.1f}, {0.45f, 1}, {0.8f, 0.1f}, {1, 0}});
    const Vec3 wrist = KeyedPoint(phase, {{0, -0.1f, 0.51f, 0.13f},
                                          {0.22f, 0.26f, 0.42f, 0.16f},
                                          {0.42f, 0.16f, 0.1f, 0.3f},
                                          {0.58f, -0.1f, 0.12f, 0.22f},
                                          {0.8f, -0.11f, 0.48f, 0.14f},
                                          {1, -0.1f, 0.51f, 0.13f}});
    // Both legs use this one path and so kick together. The first and last keys are equal, as they
    // are for the wrist, to close the loop.
    const Vec3 ankle = KeyedPoint(phase, {{0, -0.02f, -0.835f, 0},
                                          {0.35f, -0.02f, -0.83f, -0.02f},
                                          {0.6f, 0.08f, -0.45f, -0.08f},
                                          {0.76f, 0.3f, -0.68f, 0},
                                          {0.92f, 0, -0.835f, 0},
                                          {1, -0.02f, -0.835f, 0}});
    Posture posture;
    posture.hips = {{0, 0.86f, -0.3f}, Pitched(76 - 5 * rise)};
    posture.chest = Pitched(70 - 13 * rise);
    posture.head = Pitched(22 - 12 * rise);
    for (int limb = 0; limb < 2; ++limb) {
        // The foot is pointed by 65 degrees with the ankle at -0.83, where the leg is stretched,
        // and by 20 with it drawn up to -0.5.
        TrailLeg(posture, limb, ankle, 65 - 45 * InverseLerp(-0.83f, -0.5f, ankle.y), 0.8f);
        StretchArm(posture, limb, wrist, {1, -0.5f, -0.1f});
    }
    return posture;
}

Posture Overarm(float phase) {
    // The body rolls to each side once in a cycle. Chest and head take the full 24 degrees, the
    // hips half of it.
    const Quat roll = Euler(0, -24 * Wave(phase), 0);
    Posture posture;
    posture.hips = {{0, 0.9f, -0.3f}, Pitched(81) * Slerp(Quat(), roll, 0.5f)};
    posture.chest = Pitched(77) * roll;
    posture.head = Pitched(42) * roll;
    for (int limb = 0; limb < 2; ++limb) {
        // The keys cover 0..1, so the left arm's phase has to wrap: 0.75 + 0.5 becomes 0.25.
        const float own = Repeat(phase + 0.5f * limb, 1);
        // Each leg kicks twice in a cycle of the arms, opposite to the other.
        TrailLeg(posture, limb, {0, -0.81f, 0.13f * Wave(2 * phase + 0.5f * limb)}, 65);
        const Vec3 wrist = KeyedPoint(own, {{0, -0.02f, 0.52f, 0.08f},
                                            {0.15f, 0, 0.4f, 0.3f},
                                            {0.32f, -0.02f, 0, 0.42f},
                                            {0.52f, 0.08f, -0.5f, 0.1f},
                                            {0.68f, 0.28f, -0.22f, -0.12f},
                                            {0.84f, 0.26f, 0.26f, -0.1f},
                                            {1, -0.02f, 0.52f, 0.08f}});
        const Vec3 elbow = KeyedPoint(
            own,
            {{0, 1, 0, -0.5f}, {0.32f, 1, 0.2f, 0}, {0.55f, 0.6f, 0.3f, -1}, {0.8f, 0.4f, 0, -1}, {1, 1, 0, -0.5f}});
        StretchArm(posture, limb, wrist, elbow);
    }
    return posture;
}

Posture Dive(float phase) {
    // airborne leads from the standing legs to the trailing ones, and surfaced from the dive to
    // the swimmer's pose.
    const float airborne = Eased(phase, 0.22f, 0.34f), surfaced = Eased(phase, 0.7f, 1);
    const float pitch =
        Keyed(phase, {{0, 5}, {0.14f, 42}, {0.26f, 58}, {0.38f, 100}, {0.52f, 128}, {0.68f, 92}, {0.85f, 64}, {1, 74}});
    // Keyed in the space in which the dive starts, not in the root's.
    const Vec3 hips = KeyedPoint(phase, {{0, 0, 0.95f, 0},
                                         {0.14f, 0, 0.7f, 0},
                                         {0.26f, 0, 0.9f, 0.45f},
                                         {0.38f, 0, 1.2f, 1.3f},
                                         {0.52f, 0, 0.85f, 2.1f},
                                         {0.68f, 0, 0.25f, 2.7f},
                                         {0.85f, 0, 0.5f, 3.1f},
                                         {1, 0, 0.86f, 3.35f}});
    Posture posture;
    // The root lags, since the figure begins to fall as soon as its root is over the water.
    posture.root.position = kForward * Keyed(phase, {{0, 0}, {0.24f, 0}, {0.42f, 1.05f}, {0.6f, 2.5f}, {1, 3.65f}});
    // Takes the root's travel out again. At the end this leaves z 3.35 - 3.65 = -0.3 at height
    // 0.86, which is where Stroke has the hips at phase 0.
    posture.hips = {hips - posture.root.position, Pitched(pitch)};
    posture.chest = Pitched(pitch + 8 - 12 * surfaced);
    // The head takes 0.4 of the pitch at the start, 0.95 in flight to stay in line with the body,
    // and 0.4 again on surfacing.
    posture.head = Pitched(pitch * Lerp(0.4f, 0.95f, airborne - surfaced));
    for (int limb = 0; limb < 2; ++limb) {
        TrailLeg(posture, limb, {-0.02f, -0.835f, 0.08f * surfaced * Wave(3 * phase + 0.5f * limb)}, 65);
        Posture::Leg& leg = posture.legs[limb];
        // The root's travel is taken off the standing ankle too, so the feet stay where they stood
        // until airborne draws them away.
        leg.ankle = Lerp(StandingLeg(limb).ankle - posture.root.position, leg.ankle, airborne);
        leg.foot = Slerp(Quat(), leg.foot, airborne);
        posture.SwingArm(limb, Keyed(phase, {{0, 0}, {0.12f, -35}, {0.3f, 160}, {0.4f, 172}, {1, 165}}), 12,
                         6 - 16 * airborne);
    }
    return posture;
}

/// The root stays below the hands all through. The ledge's edge is at y 2.2 and z 0.06; the game sets the hands on it
/// at 0.24, moves the root 0.115 m on from 0.81 to 0.87, and lifts it onto the ledge at the end.
Posture Climb(float phase) {
    // The height of the ankle when the foot stands on the ledge.
    constexpr float kStanding = 2.2f + kAnkleHeight;
    const float pitch = Keyed(phase, {{0, 12}, {0.24f, 2}, {0.42f, 16}, {0.56f, 42}, {0.7f, 66}, {0.82f, 48}, {1, 2}});
    // The distance that the game moves the root. Taking it off the hips and ankles keeps them in
    // place in the world meanwhile.
    const Vec3 step = kForward * 0.115f * InverseLerp(0.81f, 0.87f, phase);
    const Vec3 hips = KeyedPoint(phase, {{0, 0, 0.62f, -0.05f},
                                         {0.12f, 0, 0.78f, -0.16f},
                                         {0.24f, 0, 1.3f, -0.2f},
                                         {0.42f, 0, 1.85f, -0.24f},
                                         {0.56f, 0, 2.25f, -0.2f},
                                         {0.7f, 0, 2.52f, -0.16f},
                                         {0.82f, 0, 2.8f, 0.1f},
                                         {1, 0, 3.155f, 0.32f}});
    // Keyed for each side by itself: the left ankle has its own negative x and must not go through
    // For. The right foot lands at 0.72 and the left at 0.95, and the equal keys just after keep
    // the smooth curve level from there.
    const Vec3 ankles[] = {KeyedPoint(phase, {{0, 0.18f, 0, -0.05f},
                                              {0.24f, 0.12f, 0.55f, -0.2f},
                                              {0.42f, 0.12f, 1.2f, -0.16f},
                                              {0.56f, 0.2f, 1.7f, -0.2f},
                                              {0.66f, 0.34f, 2.34f, -0.04f},
                                              {0.72f, 0.2f, kStanding, 0.28f},
                                              {0.73f, 0.2f, kStanding, 0.28f},
                                              {1, 0.2f, kStanding, 0.28f}}),
                           KeyedPoint(phase, {{0, -0.18f, 0, -0.05f},
                                              {0.24f, -0.12f, 0.5f, -0.3f},
                                              {0.56f, -0.1f, 1.48f, -0.3f},
                                              {0.74f, -0.1f, 1.85f, -0.3f},
                                              {0.85f, -0.1f, 2.42f, -0.1f},
                                              {0.95f, -0.1f, kStanding, 0.3f},
                                              {0.96f, -0.1f, kStanding, 0.3f},
                                              {1, -0.1f, kStanding, 0.3f}})};

    Posture posture;
    // The approach is over at 0.2, before the hands are set on the ledge.
    posture.root.position = kForward * 0.55f * Eased(phase, 0, 0.2f);
    posture.hips = {hips - step, Pitched(pitch * 0.8f)};
    posture.chest = Pitched(pitch * 1.1f);
    posture.head = Pitched(pitch * 0.5f - 20 * (Eased(phase, 0, 0.15f) - Eased(phase, 0.3f, 0.5f)));
    for (int limb = 0; limb < 2; ++limb) {
        // Ends with the landings in `ankles`, 0.72 and 0.95, so that the sole is level and the
        // knee turned in when the foot comes down.
        const float down = limb == 0 ? Eased(phase, 0.6f, 0.72f) : Eased(phase, 0.82f, 0.95f);
        posture.legs[limb] = {ankles[limb] - step, Pitched(40 * (1 - down)), For(limb, {0.9f - 0.7f * down, 0.2f, 1})};

        posture.SwingArm(limb, pitch, 20, 12);
        // The phase stops at the last key, which keeps the wrists at height 2.25, just above the
        // edge, from 0.22 on.
        const Vec3 grip =
            For(limb, KeyedPoint(std::min(phase, 0.22f),
                                 {{0, 0.42f, 0.82f, 0.3f}, {0.1f, 0.3f, 1.55f, 0.2f}, {0.22f, 0.25f, 2.25f, 0}}));
        // Lets go between 0.68 and 0.82, and the arm passes into the swing set above. The root's
        // shift starts at 0.81, with almost nothing left of the grip, so `step` is not taken off
        // the wrist.
        const float holding = 1 - Eased(phase, 0.68f, 0.82f);
        Posture::Arm& arm = posture.arms[limb];
        arm.wrist = Lerp(arm.wrist, grip, holding);
        arm.elbow =
            Lerp(arm.elbow,
                 For(limb, KeyedPoint(phase, {{0, 1, -0.5f, -0.3f}, {0.3f, 1, -0.6f, -0.3f}, {0.5f, 0.6f, 0.2f, -1}})),
                 holding);
        // The hand stays bent at -70 from 0.56 to 0.7, while the hips rise past the edge over it.
        arm.hand = Pitched(Keyed(phase, {{0, 0}, {0.24f, 55}, {0.42f, 0}, {0.56f, -70}, {0.7f, -70}, {0.85f, 0}})) *
                   PalmBack(limb, holding);
    }
    return posture;
}

/// Knees give, and the figure goes over backwards to lie on its back with its arms flung out.
Posture Fall(float phase) {
    // The pitch starts at 0.12 and `down` at 0.3, so the body tips before the legs slide out.
    const float down = Eased(phase, 0.3f, 0.85f), pitch = -86 * Eased(phase, 0.12f, 0.82f);
    Posture posture = Relaxed(0);
    const float height = Keyed(phase, {{0, 0.962f}, {0.3f, 0.7f}, {0.62f, 0.34f}, {0.82f, 0.12f}, {1, 0.12f}});
    posture.hips = {{0, height, -0.42f * down}, Pitched(pitch)};
    posture.chest = Pitched(pitch * 1.04f);
    posture.head = Pitched(pitch + 14 * down);
    for (int limb = 0; limb < 2; ++limb) {
        Posture::Leg& leg = posture.legs[limb];
        // A pulse: the knees give at once, and the bend is gone by 0.9.
        const float crumple = Eased(phase, 0, 0.35f) - Eased(phase, 0.55f, 0.9f);
        leg.ankle = Lerp(StandingLeg(limb).ankle, For(limb, {0.16f, 0.1f, 0.38f + 0.05f * limb}), down);
        leg.foot = Slerp(leg.foot, Pitched(-75), down);
        // On its back the figure's knees point up, hence the turn from forward to up. The sum has
        // no fixed length and is normalized.
        leg.knee = Normalized(Lerp(kForward, kUp, down) + kForward * crumple);
        // The last angle ends at 75 on the right and 60 on the left, so the arms do not lie as
        // mirror images.
        posture.SwingArm(limb, Keyed(phase, {{0, -3}, {0.25f, 45}, {0.6f, 60}, {1, 20}}), 20 + 10 * crumple,
                         Lerp(9.0f, 75.0f - 15 * limb, down));
    }
    return posture;
}

/// Clawing at someone within reach, one arm and then the other.
Posture Maul(float phase) {
    Posture posture = Relaxed(phase);
    posture.chest = posture.chest * Euler(12, 18 * Wave(phase), 0);
    posture.head = posture.head * Pitched(8);
    for (int limb = 0; limb < 2; ++limb) {
        // The arms are half a cycle apart. A swipe of 1 gives the angles 105, 5 and 22, and one of
        // -1 gives 35, 45 and 2.
        const float swipe = Wave(phase + 0.5f * limb);
        posture.SwingArm(limb, 70 + 35 * swipe, 25 - 20 * swipe, 12 + 10 * swipe);
    }
    return posture;
}

/// Both arms held out before the chest, as a zombie walks.
Posture Reach(float phase) {
    // The recipe keeps the tracks of the arms alone from this movement and the three below, so the
    // rest of Relaxed does not reach their clips.
    Posture posture = Relaxed(phase);
    for (int limb = 0; limb < 2; ++limb) posture.SwingArm(limb, 78 + 4 * Wave(phase + 0.3f * limb), 14, 6);
    return posture;
}

/// A gun held before the body in the right hand.
Posture Carry(float phase) {
    Posture posture = Relaxed(phase);
    posture.SwingArm(0, 18, 78, 6);
    return posture;
}

/// The gun at the shoulder, the left hand under it, with a kick as each round goes.
Posture Aim(float phase) {
    // Full at phase 0 and gone by 0.12. The jump from 0 back to 1 at the loop's seam is intended:
    // it is the shot.
    const float kick = Keyed(phase, {{0, 1}, {0.12f, 0}, {1, 0}});
    Posture posture = Relaxed(phase);
    posture.SwingArm(0, 84 + 8 * kick, 12 + 10 * kick, 2);
    posture.SwingArm(1, 70, 52, -14);
    return posture;
}

/// Down to the gun at the feet, and up with it.
Posture Stoop(float phase) {
    // Down by 0.4 and on the way up from 0.55. At 0 the arm has the angles of Carry, 18, 78 and 6,
    // so the clip starts and ends in that pose.
    const float low = Eased(phase, 0, 0.4f) - Eased(phase, 0.55f, 1);
    Posture posture = Carry(phase);
    posture.SwingArm(0, Lerp(18.0f, 55.0f, low), Lerp(78.0f, 5.0f, low), 6);
    return posture;
}

// Makes a swimmer's pose travel. The root is overwritten here, so a pose passed in cannot move it.
// The lambda copies what it captures, as the movement outlives this call.
Movement Swimming(float seconds, float speed, float turn, Posture (*at)(float)) {
    return {seconds, true, 24, [=](float phase) {
                Posture posture = at(phase);
                // The arc is measured in seconds, not in phase: Crawl covers 1.8 * 1.3 = 2.34 m in
                // a cycle.
                posture.root = AlongArc(speed, turn, phase * seconds);
                return posture;
            }};
}

}  // namespace

Movement Standing() {
    return {7, true, 28, Relaxed};
}

// Plays once, and can follow and precede Standing at its phase 0 without a jump.
Movement Yawning() {
    return {4, false, 40, Yawn};
}

// With a speed of 0 the root turns on the spot.
Movement TreadingWater(float turn) {
    return Swimming(1.7f, 0, turn, Tread);
}

Movement Breaststroke(float turn) {
    return Swimming(1.6f, 0.9f, turn, Stroke);
}

Movement Crawl(float turn) {
    return Swimming(1.3f, 1.8f, turn, Overarm);
}

Movement Diving() {
    return {1.8f, false, 48, Dive};
}

// The phases that the game relies on are shares of these 2.4 s: 0.24 falls at 0.576 s, and 0.81 to
// 0.87 at 1.944 to 2.088 s. A new length moves them.
Movement ClimbingOut() {
    return {2.4f, false, 50, Climb};
}

Movement Falling() {
    return {1.3f, false, 39, Fall};
}

Movement Mauling() {
    return {0.9f, true, 18, Maul};
}

Movement Reaching() {
    return {2.2f, true, 22, Reach};
}

Movement Carrying() {
    return {3, true, 12, Carry};
}

Movement Aiming() {
    return {1, true, 20, Aim};
}

Movement PickingUp() {
    return {1.1f, false, 22, Stoop};
}

}  // namespace marvek::figures
