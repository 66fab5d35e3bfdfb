#pragma once

#include "engine/assets/template.h"
#include "engine/ui/graphics/label.h"

namespace marvek {

/// Fills its rectangle with the elements of a control scheme, laid out as on a screen of that size, and a label with
/// the scheme's description. Scale the object to make it a miniature.
class SchemePicture : public Component {
public:
    Asset<Template> controls;  ///< its root has the `Control`
    int scheme = 0;
    Ref<Label> description;

    void OnStart() override;
};

}  // namespace marvek
