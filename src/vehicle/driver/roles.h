#pragma once

#include <string_view>

namespace marvek {

/// Repeats what the driver does on the other players' copies of the figure: on the car's root in an online room.
class AnimActionPublisher {
public:
    virtual void PublishAnimAction(std::string_view action, std::string_view param) = 0;

protected:
    ~AnimActionPublisher() = default;
};

}  // namespace marvek
