#pragma once

#include "engine/scene/event.h"
#include "world/sky/sky.h"

namespace marvek {

/// Cloud over the scene's sky, and rain that sets in over the player's car some time after a scene's event has called
/// for it.
class QorWeather : public Component {
public:
    Ref<Object> rain;
    float weather_time = 0;  ///< from `Activate` until the weather is at its worst, s
    Event<> trigger_action;  ///< fired once
    float trigger_time = 0;  ///< after `Activate`, s
    float gathered = 0.9f;   ///< of the sky's cover of cloud, there from the start; the rain brings the rest

    bool activated = false;
    bool triggered = false;
    float start_time = 0;    ///< scene time
    float weather_lerp = 0;  ///< 0..1
    Ref<Sky> sky;
    Ref<DrivingScene> hw;

    /// A second call starts the wait anew.
    void Activate();

    void OnStart() override;
    void OnFrame() override;

private:
    void BringRainToPlayer();
    void CoverSky();
};

}  // namespace marvek
