#pragma once

/// What the garage needs of the world and of a car's appearance.
namespace marvek {

/// On the object "MarvekEffects".
class ReflectionSchedule {
public:
    /// Reads the player's "reflections" setting again.
    virtual void UpdateReflectionRefreshMode() = 0;

protected:
    ~ReflectionSchedule() = default;
};

/// Paint that mirrors the background.
class MirroringPaint {
public:
    virtual void RefreshReflection() = 0;

protected:
    ~MirroringPaint() = default;
};

}  // namespace marvek
