#pragma once

struct _SDL_Haptic;

namespace marvek {

/// A steering wheel that pushes back. Without one, and on a simulated `Device`, every call does nothing.
class ForceWheel {
public:
    /// The strongest push either way.
    static constexpr int kFullForce = 10000;

    ForceWheel() = default;
    ForceWheel(const ForceWheel&) = delete;
    ForceWheel& operator=(const ForceWheel&) = delete;
    ~ForceWheel() { FreeDevice(); }

    /// Takes the first device that can hold a steady force.
    void InitDevice();
    void FreeDevice();

    /// These are false when there is no device, or it refuses.
    bool StartEffect();
    bool StopEffect();
    bool SetAutoCenter(bool on);

    /// What the effect pushes with while it runs. A wheel has only the x axis.
    void SetDeviceForcesXY(int x, int y);

private:
    _SDL_Haptic* haptic_ = nullptr;
    int effect_ = -1;
};

}  // namespace marvek
