#pragma once

#include <string>

#include "common/car_roles.h"
#include "engine/render/text/text_mesh.h"
#include "engine/scene/component.h"
#include "webservice/cards/user_record.h"

namespace marvek {

class Canvas;
class Label;
class MeshRenderer;
class Outline;
class UiPicture;
class UiRect;

/// A player's name tag over a car in a room, flat on the screen or in the world. The networked car makes one for
/// every other player and sets it up; the player's card in the room's list refreshes it; the network manager
/// destroys every tag when the room is left.
class PlayerTag : public Component, public NameTag, public AvatarTag {
public:
    /// Red place and a point ahead of the name during a race.
    static std::string TextWithPlace(std::string_view place, std::string_view name);

    /// Names itself for player `id` and links itself to that player's card.
    virtual void InitAvatar(int id) = 0;
    /// An empty place shows the name alone.
    virtual void SetTextWithPlace(const std::string& place) = 0;
    /// It has been refreshed once and follows its car.
    virtual bool Following() const = 0;

protected:
    /// The card "roomplayer_" + id, or null with a line of log.
    static Ref<UserRecord> FindCard(int id);
    /// The car "car_" + id.
    static Ref<Object> FindCar(int id);
    /// The car's synchronised name; empty when the car is gone.
    static std::string CarNick(int id);
};

/// The flat tag: on the screen's canvas, over the followed car, smaller with distance and hidden behind the camera
/// and beyond 200 m.
class UserAvatar final : public PlayerTag {
public:
    static constexpr float kFarthest = 200;  ///< m
    static constexpr float kAbove = 2.2f;    ///< m over the followed origin

    Ref<UiPicture> imgUser;
    Ref<Label> lbUsername;
    std::string user_name;
    int id = 0;
    Ref<Object> cam;
    Ref<Object> carpos;
    bool init = false;
    Ref<UiRect> rt;
    Ref<Canvas> canvas;
    Vec3 localpos;
    Ref<Object> img;
    Ref<Object> username;
    Vec3 one{1, 1, 1};
    Vec3 one_3{0.3f, 0.3f, 0.3f};
    Ref<UiPicture> imgHalo;
    Ref<Outline> outline;
    int user_status = 0;
    float size = 1;

    void OnLateFrame() override;

    void InitAvatar(int id) override;
    void UpdateAvatar() override;
    void SetTextWithPlace(const std::string& place) override;
    void Follow(Ref<Object> target) override { carpos = target; }
    bool Following() const override { return init; }
};

/// The tag in the world: a plate with the picture and the name that floats over the followed car and faces the
/// camera.
class Avatar3D final : public PlayerTag {
public:
    Ref<TextMesh> text;
    Ref<MeshRenderer> background;
    Ref<MeshRenderer> imgBackground;
    Ref<MeshRenderer> imgUserIcon;
    Ref<MeshRenderer> imgHalo;
    Ref<TextMesh> textTeam;
    int id = 0;
    Ref<Object> cam;
    Ref<Object> carpos;
    bool init = false;
    std::string username;
    Ref<Object> tr;
    float size = 1;
    Vec3 deltaV;
    int user_status = 0;

    void OnLateFrame() override;

    void InitAvatar(int id) override;
    void UpdateAvatar() override;
    void SetTextWithPlace(const std::string& place) override;
    void UpdateUserImage(const Asset<Texture>&) {}
    void Follow(Ref<Object> target) override { carpos = target; }
    bool Following() const override { return init; }
};

}  // namespace marvek
