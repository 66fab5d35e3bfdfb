#pragma once

#include "engine/scene/component.h"

/// For the page on which a room is made.
namespace marvek {

class Label;

/// One game style to choose, on its label.
class GameStyleOption : public Component {
public:
    bool enabled = true;  ///< the chosen map allows this style; the component runs either way
    int Value = 0;
    Ref<Label> label;

    bool selected() const;
    void SetEnabled(bool allowed) { enabled = allowed; }
    void SetLabel();
    void UpdateColor();
    void OnClick();

    void OnCreate() override { SetLabel(); }
    void OnEnable() override { UpdateColor(); }
};

/// Thinks of names for rooms. On the object "ServerNames".
class ServerNames : public Component {
public:
    std::vector<std::string> names_en;
    std::vector<std::string> names_ru;

    /// With a number below 100 after it.
    std::string GetName() const;
};

}  // namespace marvek
