#pragma once

#include <optional>

#include "engine/scene/component.h"

namespace marvek {

class Label;
class RaceBonus;

/// The race layer of an online room's map, on the object "RaceFree": stars to pick up, which the room server moves to
/// a free place when somebody takes one, stars for chickens, the fading "+N" text and a table of layer pairs that meet
/// or pass through each other while the map is loaded.
class Race : public Component {
public:
    static constexpr float kBonusTextSeconds = 2;
    static constexpr std::string_view kPlacePrefix = "Place";
    static constexpr std::string_view kBonusSound = "Effects/Sounds/cone_complete";

    /// Whether two layers meet while the map is loaded.
    struct LayersCollision {
        int layer1 = 0;
        int layer2 = 0;
        bool hasCollision = false;

        static void Describe(Description<LayersCollision>& type);
    };

    Ref<Label> txtBonus;  ///< the scene object "txtBonus"
    bool showTxtBonus = false;
    float bonusGotTime = 0;  ///< s, game time
    bool started = false;    ///< the lights have turned green once
    Ref<Object> places;      ///< "Place0", "Place1" and so on, each of which may hold a pickup
    std::vector<Ref<RaceBonus>> bonuses;
    std::vector<LayersCollision> collisions;

    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    /// The room server moved bonus number `node` to place `pos`.
    void MoveBonus(int node, int pos);

    /// The local player took `bonus`, worth `stars`: they are counted at once, and the server is asked to move it.
    void CompleteBonus(Object& bonus, int stars);
    void CompleteChicken(int bonus);
    void ShowBonus(std::string_view bonus);

    /// Applies the table, or puts back the pairs as they were before it.
    void ApplyLayersPhysic(bool turnOn);

    /// Turns the lights green, once.
    void StartRace();

    /// A place for a pickup that has just been taken from `current`: one that holds nothing, drawn at random; with none
    /// free, the one that it stands on, or else 0.
    int DrawFreePlace(const Object& current) const;

private:
    void FadeIn(std::string text);
    void GainStars(int stars);

    /// The pairs as they were before the table, while it is applied.
    std::optional<std::vector<LayersCollision>> layersBefore_;
};

}  // namespace marvek
