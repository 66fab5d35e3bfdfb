#pragma once

#include "engine/ui/graphics/image.h"

namespace marvek {

/// Rises for ever, and fades out as it passes `border` units below its parent's origin.
class TitleLabel : public Component {
public:
    float border = 150;

    void OnFrame() override;
};

/// Blinks the label and the image on its object.
class SinusAlphaLabel : public Component {
public:
    void OnFrame() override;
};

/// Plays the sprites of a folder on the image of its object. A slow frame skips sprites.
class AnimatedSprite : public Component {
public:
    std::string location;
    float frameSeconds = 1;
    bool loop = false;

    int frame = 0;
    float deltaTime = 0;  ///< banked towards the next sprite, s

    void OnStart() override;
    void OnFrame() override;

private:
    Ref<UiImage> image_;
    std::vector<Asset<Sprite>> sprites_;
};

}  // namespace marvek
