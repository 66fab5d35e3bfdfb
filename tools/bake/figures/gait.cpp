// A gait is worked out in the world: the root follows its arc, each foot stays where it was put down, and the legs are
// then bent to fit. So the feet match the root's motion at any speed and in any turn.

#include "bake/figures/posture.h"

namespace marvek::figures {
namespace {

struct Footfall {
    Vec3 ankle;
    float yaw, pitch;
    float toes = 0;
    bool planted = false;
};

class Stride {
public:
    Stride(const Json& row, float turn)
        : turn_(turn),
          speed_(row.At("speed").AsFloat()),
          cycle_(row.At("cycle").AsFloat()),
          stance_(row.At("stance").AsFloat()),
          lift_(row.At("lift").AsFloat()),
          sink_(row.At("sink").AsVec2()),
          roll_(row.At("roll").AsVec2()),
          lean_(row.At("lean").AsFloat()),
          arms_(row.At("arms").AsVec3()) {}

    /// The right foot is in the middle of its stance at phase 0, and the left at a half.
    Posture operator()(float phase) const {
        Posture posture;
        posture.root = AlongArc(speed_, turn_, phase * cycle_);
        CarryTrunk(posture, phase);
        for (int limb = 0; limb < 2; ++limb) PlaceFoot(posture, limb, phase);
        for (int limb = 0; limb < 2; ++limb) {
            const float swing = kSides[limb] * std::sin(2 * kPi * (phase + 0.03f * speed_ / 2));
            posture.SwingArm(limb, arms_.x * (swing - 0.25f), arms_.y + 0.45f * arms_.x * swing, arms_.z);
        }
        return posture;
    }

private:
    bool Runs() const { return stance_ < 0.5f; }

    void CarryTrunk(Posture& posture, float phase) const {
        const float overFoot = std::cos(2 * kPi * phase), stepping = std::sin(2 * kPi * phase);
        const float twist = std::min(speed_ * 3.5f, 8.0f) * stepping;
        const float bank = -std::atan(speed_ * turn_ * kDegToRad / 9.81f) * kRadToDeg * 0.25f;
        const float sway = Runs() ? 0.008f : 0.02f;
        posture.hips.position +=
            Vec3(sway * overFoot - bank * 0.012f, -Lerp(sink_.y, sink_.x, Square(overFoot)), lean_ * 0.003f);
        posture.hips.rotation = Euler(lean_ * 0.7f, twist * 0.7f, bank + 2.5f * overFoot);
        posture.chest = Euler(lean_, turn_ * 0.05f - twist, bank - overFoot);
        posture.head = Euler(lean_ * 0.3f, turn_ * 0.13f, bank * 0.4f);
    }

    /// A foot on the ground rolls from its heel to its ball. `progress` runs 0..1 through the stance about `middle`.
    Footfall Planted(int limb, float middle, float progress) const {
        constexpr float kToeOut = 5;  // degrees
        const Pose root = AlongArc(speed_, turn_, middle * cycle_);
        const float yaw = turn_ * middle * cycle_ + kSides[limb] * kToeOut;
        const float width = Lerp(0.105f, 0.06f, speed_ / 4);
        const float behind = 0.02f + speed_ * cycle_ * stance_ * (Runs() ? 0.1f : 0.07f);
        const float pitch =
            roll_.y * Square(InverseLerp(0.45f, 1, progress)) - roll_.x * Square(InverseLerp(0.25f, 0, progress));
        const Vec3 flat = root.position + root.rotation * Vec3(kSides[limb] * width, kAnkleHeight, -behind);
        const Vec3 pivot = pitch > 0 ? kAnkleToBall : kAnkleToHeel;
        return {flat + Euler(0, yaw, 0) * pivot - Euler(pitch, yaw, 0) * pivot, yaw, pitch, std::max(pitch, 0.0f),
                true};
    }

    Footfall FootAt(int limb, float phase) const {
        const float sinceStrike = Repeat(phase - 0.5f * limb + stance_ / 2, 1);
        const float middle = phase - sinceStrike + stance_ / 2;
        if (sinceStrike <= stance_) return Planted(limb, middle, sinceStrike / stance_);

        const Footfall from = Planted(limb, middle, 1), to = Planted(limb, middle + 1, 0);
        const float u = InverseLerp(stance_, 1, sinceStrike), eased = Lerp(SmoothStep(u), u, Runs() ? 0.3f : 0.1f);
        const float arc = std::sin(kPi * std::pow(u, Runs() ? 0.8f : 0.75f));
        // In a turn the foot swings round with the body and not straight across.
        const Pose root = AlongArc(speed_, turn_, phase * cycle_);
        const Vec3 ankle =
            Lerp(Local(from.ankle, middle + stance_ / 2), Local(to.ankle, middle + 1 - stance_ / 2), eased);
        const float lag = speed_ * cycle_ * (1 - stance_) * (eased - u);
        return {root.position + root.rotation * (ankle + Vec3(0, lift_ * arc, lag)), Lerp(from.yaw, to.yaw, eased),
                Lerp(from.pitch, to.pitch, SmoothStep(u)) + lift_ * 110 * arc * (1 - u),
                from.toes * InverseLerp(0.3f, 0, u)};
    }

    Vec3 Local(const Vec3& point, float phase) const {
        const Pose root = AlongArc(speed_, turn_, phase * cycle_);
        return Inverse(root.rotation) * (point - root.position);
    }

    void PlaceFoot(Posture& posture, int limb, float phase) const {
        const Footfall foot = FootAt(limb, phase);
        const float yaw = foot.yaw - turn_ * phase * cycle_;
        const Vec3 ankle = Local(foot.ankle, phase);
        posture.legs[limb] = {ankle, Euler(foot.pitch, yaw, 0), Euler(0, yaw * 0.6f, 0) * kForward, foot.toes};
        if (!foot.planted) return;

        const Vec3 leg = posture.HipJoint(limb) - ankle;
        const float highest = std::sqrt(Square(kLegLength * 0.998f) - Square(leg.x) - Square(leg.z));
        posture.hips.position.y -= std::max(leg.y - highest, 0.0f);
    }

    float turn_, speed_, cycle_, stance_, lift_;
    Vec2 sink_, roll_;
    float lean_;
    Vec3 arms_;
};

}  // namespace

Movement Gait(const Json& row, float turn) {
    return {row.At("cycle").AsFloat(), !row.Find("once"), 32, Stride(row, turn)};
}

}  // namespace marvek::figures
