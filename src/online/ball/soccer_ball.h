#pragma once

#include "common/room_roles.h"
#include "engine/assets/template.h"
#include "engine/scene/component.h"

namespace marvek {

class Rigidbody;

/// The room's ball, which every player can push. The room server holds where it truly is; here it is a body of its
/// own, so that cars meet it at once, pulled each frame toward the server's last word, and its model follows the body
/// smoothly.
class SoccerBall : public Component, public RoomBall {
public:
    static constexpr float kPull = 0.6f;             ///< of the way to the server's position, as speed, each frame
    static constexpr float kCatchUpSeconds = 0.05f;  ///< for the model, after a position arrives
    static constexpr float kNoneYet = -1;

    Ref<RoomLink> mnm;
    Asset<Template> model;  ///< its looks
    Ref<Object> model_tr;
    Ref<Object> tr;
    float getModelPosTime = kNoneYet;  ///< s, game time of the last position received
    Ref<Rigidbody> rb;
    Vec3 serverPos;

    void GetModelPos(const Vec3& pos) override;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;
};

}  // namespace marvek
