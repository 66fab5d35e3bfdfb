#pragma once

#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace marvek {

/// A flip-book on a sprite sheet of `Xframes` columns and `Yframes` rows, played once from the top left, along each
/// row and then down; the sprite stays parallel to the screen.
class QorAnimatedSprite : public Component {
public:
    float Xframes = 1;
    float Yframes = 1;
    float FPS = 10;             ///< frames per second
    Ref<Object> cam;            ///< the main camera unless set
    bool destroy_ = false;      ///< destroy its object when the last frame has shown
    bool destroy_root = false;  ///< destroy the whole tree it belongs to then

    void StartAnimation();

    void OnCreate() override;
    void OnFrame() override;

    /// Of the frame shown, 0 .. `Xframes` × `Yframes` − 1.
    int Frame() const { return frame_; }
    bool Started() const { return started_; }

private:
    void FaceScreen();
    void Step();
    void Finish();

    Asset<Material> material_;
    Vec2 cell_{1, 1};    ///< one frame's share of the sheet
    Vec2 offset_{0, 0};  ///< of the frame shown, in the sheet
    int columnLimit_ = 0;
    int row_ = 0;
    int column_ = 0;
    int frame_ = 0;
    int lastFrame_ = 0;
    float frameLength_ = 0.1f;  ///< s
    float startTime_ = 0;       ///< s since the scene loaded
    float lastStepTime_ = 0;    ///< s since the scene loaded; left from the last run, so a start steps at once
    bool started_ = false;
    bool playable_ = false;
};

}  // namespace marvek
