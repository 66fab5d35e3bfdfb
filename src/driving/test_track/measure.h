#pragma once

#include "engine/ui/graphics/label.h"
#include "vehicle/simulation/drivetrain.h"

namespace marvek {

/// Times the car along the test track, which runs along +z from z = 0. On the object "measure", the track's end wall.
class Measure : public Component {
public:
    enum class mUnit { muKmh, muSeconds };

    Ref<Label> la100kmh, la150kmh, la200kmh, la100200kmh, la400m, la1000m, laMaxSpeed;
    Ref<Label> laWait;  ///< shows until the car moves off

    bool inited = false;
    bool started = false;
    float start_time = 0;  ///< scene time
    float tracktime = 0;
    std::string lang = "EN";

    /// Each time, s, is recorded once, and its flag is set then.
    float result_100kmh = 0, result_150kmh = 0, result_200kmh = 0, result_100200kmh = 0;
    float result_400m = 0, result_1000m = 0;
    bool score100kmh = false, score150kmh = false, score200kmh = false, score100200kmh = false;
    bool score400m = false, score1000m = false;
    float result_maxspeed = 0;  ///< km/h

    Ref<Object> car;
    Ref<Drivetrain> dt;

    void Activate();
    void UpdateLabels();

    /// Stores the time to 100 km/h if it is the best yet.
    void SubmitScore100kmh() const;

    std::string formatResult(bool has_score, std::string_view prefix, float result, std::string_view format,
                             mUnit units) const;

    void OnPhysicsStep() override;
    void OnFrame() override;
    void OnContactBegin(const Contact&) override;

private:
    void Start();
    void RecordResults();

    Ref<Rigidbody> body_;
};

}  // namespace marvek
