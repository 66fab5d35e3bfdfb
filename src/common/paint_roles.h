#pragma once

/// What tuning parts need of a car's paint and lighting.
namespace marvek {

/// Owns the look of the mesh on its object.
class PaintedMesh {
public:
    /// Takes the stored look, unless it has already.
    virtual void Load(bool setNew) = 0;
    virtual void PaintMesh() = 0;

    virtual bool IsBody() const = 0;

    /// Makes it part of the body, or an unloaded part of nothing.
    virtual void SetBody(bool body) = 0;

protected:
    ~PaintedMesh() = default;
};

/// Cycles the colours of a car's neon.
class LedCycle {
public:
    int mode = 0;

    virtual void Activate() = 0;
    virtual void Deactivate() = 0;

protected:
    ~LedCycle() = default;
};

}  // namespace marvek
