#pragma once

#include <string_view>

namespace marvek {

/// On the root of a car in an online room: tells the other players how it is built.
class TuningPublisher {
public:
    virtual void PublishSpacers(bool useSpacers) = 0;

    /// `parts` is the list that `U5::EncodeUpgrades` makes.
    virtual void PublishBuild(std::string_view parts, std::string_view wheels) = 0;
    virtual void PublishStance(float et, float front_sh, float rear_sh) = 0;

protected:
    ~TuningPublisher() = default;
};

}  // namespace marvek
