/*
 * Lets a developer drive a block with the keys and see one filtered chat line in the log at the
 * start; a third component is only registered.
 */
#include "world/scenery/test_props.h"

#include "engine/core/clock.h"
#include "engine/input/input.h"
#include "engine/scene/describe.h"
#include "shell/utilities/chat_rules.h"

namespace marvek {
namespace {

struct KeyMove {
    std::string_view key;
    Vec3 direction;  ///< in the object's own axes
};

constexpr KeyMove kMoves[] = {{"W", kForward}, {"S", -kForward}, {"D", kRight}, {"A", -kRight}};

}  // namespace

void Mycube::OnFrame() {
    Vec3 move{};
    for (const KeyMove& entry : kMoves) {
        // Held keys add up: W with S cancels out, and W with D gives 1.41 m/s along the diagonal.
        if (Input::Get().Key(entry.key).held) move += entry.direction;
    }
    if (move != Vec3{}) Owner().SetPosition(Owner().Position() + Owner().Rotation() * move * kSpeed * Time::Delta());
}

COMPONENT(Mycube) {}

void char_test::OnStart() {
    LogInfo("{}", U5::GetValidMessageFrom(kSentence));
}

COMPONENT(char_test) {}

COMPONENT(GravityCamera) {}

}  // namespace marvek
