#pragma once

#include "engine/scene/component.h"

namespace marvek {

/// How a `Magnet` finds what it pulls. Any other value means the `target` that the scene sets.
enum class GetPointMode { nameInRoot = 0, nameGlobal = 1 };

/// Snaps a target onto this point by the target's child "magnet", such as a board onto its post.
class Magnet : public Component {
public:
    static constexpr std::string_view kHandle = "magnet";

    std::string pointToMagnet;  ///< the target's name
    bool useOnDisable = false;  ///< puts the target back where it was when this is switched off
    bool applyRotation = false;
    GetPointMode getPointMode = GetPointMode::nameInRoot;
    Vec3 pointOldPosition{};  ///< of the target before it was pulled
    Quat pointOldRotation{};
    Ref<Object> target;

    /// Depth first, among the children in order; `parent` itself is not compared.
    static Ref<Object> RecursiveFindChild(const Object& parent, std::string_view childName);

    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<Object> FindTarget() const;
    void Pull();
};

}  // namespace marvek
