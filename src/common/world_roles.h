#pragma once

/// What the sky and its backgrounds need of the rest of the world.
namespace marvek {

/// The murk under water: on the object "Cam".
class UnderwaterView {
public:
    /// It runs only where there is water to dip into.
    virtual void SetWaterPresent(bool present) = 0;

protected:
    ~UnderwaterView() = default;
};

}  // namespace marvek
