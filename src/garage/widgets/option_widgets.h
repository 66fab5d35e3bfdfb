#pragma once

#include "engine/core/task.h"
#include "engine/scene/component.h"

/// Controls that are each bound to one int of the protected store.
namespace marvek {

class Toggle;

/// One of several buttons that share a key and stand for a value each.
class OptionButton : public Component {
public:
    std::string KeyName;
    int value = 0;
    int valueDefault = 0;
    std::vector<Ref<Object>> AllOptions;  ///< the marks of the whole group
    Ref<Object> MyOption;

    void OnStart() override;
    void OnClick() { SelectOption(); }
    void SelectOption();
};

/// Beside a toggle, whose state in the scene is the key's default.
class CheckButton : public Component {
public:
    std::string KeyName;

    void OnStart() override;
    void OnClick();

    static int GetInt(int value) { return value; }
    static bool GetBool(int value) { return value != 0; }
};

/// Beside a dropdown, whose index it keeps.
class DropdownSaver : public Component {
public:
    std::string KeyName;
    int DefaultValue = 0;
    int v = 0;  ///< as last loaded

    void OnCreate() override { LoadValue(); }
    void OnEnable() override { LoadValue(); }
    void OnClick() { SaveValue(); }
    void LoadValue();
    void SaveValue();
};

/// Beside the quality dropdown, and called after its saver. A new level can hold the next frame for seconds on a slow
/// machine, so the level changes only once a frame with the list closed and the field saying so is on the screen.
class QualityChoice : public Component {
public:
    std::string waitEN, waitRU;  ///< what the field reads meanwhile

    void Choose();

private:
    Task Apply();
};

/// Beside a dropdown: shows an object for one of its choices.
class DropdownValueVisible : public Component {
public:
    int value_when_visible = 0;
    Ref<Object> tr;

    void OnClick();
};

/// Shows one of several panels, and underlines its tab.
class OptionTabButton : public Component {
public:
    std::vector<Ref<Object>> panels;
    std::vector<Ref<Object>> lnSelect;

    void ShowPanel(int index);
    void OnClick1() { ShowPanel(0); }
    void OnClick2() { ShowPanel(1); }
    void OnClick3() { ShowPanel(2); }
    void OnClick4() { ShowPanel(3); }
};

}  // namespace marvek
