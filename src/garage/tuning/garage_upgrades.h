#pragma once

#include "appearance/roles.h"
#include "engine/scene/component.h"
#include "garage/hub/roles.h"

namespace marvek {

class garage;
class UiRect;
class Upgrade;
class UpgradePoint;

/// A wheel set as the shop lists it.
struct WheelDescription {
    std::string model;  ///< the name of the set
    std::string ru_desc, en_desc;
    float radius = 0;  ///< m
    int price = 0;

    static void Describe(Description<WheelDescription>& type);
};

/// Runs the tuning page, on the object "garageUpgrades": a marker on each place of the car that has parts to offer,
/// and the list of parts for the one that was tapped.
class GarageUpgrades : public Component, public Hotspots, public TuningHotspots {
public:
    std::vector<std::string> upgrades;  ///< the places, by the names of their anchors on the car
    std::vector<WheelDescription> wheelUpgrades;
    Ref<Object> contentForBtns;
    Ref<Object> et_panel;  ///< the slider of the wheels' offset
    Ref<Object> sh_panel;  ///< and those of the height

    Ref<garage> g;
    Ref<Object> cam;
    std::vector<Ref<UpgradePoint>> points;
    std::vector<bool> upa;               ///< for each of them: no nearer one covers it
    std::vector<Ref<UiRect>> keepClear;  ///< what the markers make way for while it shows, such as the page's panels
    float show_time = 0;
    std::string current_point;

    void OnStart() override;
    /// Once the markers have followed their anchors for this frame.
    void OnLateFrame() override;

    // Markers

    /// Adds to those that are there.
    void ShowUpgradesPoints();
    void DeleteUpgradePoints();
    void HideUpgradePoints() override;
    void RestoreUpgradePoints() override;
    void UnselAllPoints();
    bool CarHasUpgradesForPoint(std::string_view name) const;
    void AddUpgradePoint(std::string_view name);

    /// Depth first.
    static Ref<Object> RecursiveFindChild(const Object& parent, std::string_view name);

    // The list

    void ButtonClick(std::string name);
    void RefreshUpgradeBtns() { ButtonClick(current_point); }
    void FreeUBContent();
    void HideUpgradeButtons() { FreeUBContent(); }
    void HideEtShPanels() override { ShowSliders(false, false); }
    void AddRegularUpgradesButtonsToPoint(std::string_view name);
    void AddWheelUpgradesButtonsToPoint();

    /// Whether `a` comes first.
    static bool SortByPrice(const Ref<Upgrade>& a, const Ref<Upgrade>& b);

    // For the garage

    void EmptyPartButtons() override;
    void ShowHotspots() override;
    void HideHotspots() override { HideUpgradePoints(); }
    void DeleteHotspots() override { DeleteUpgradePoints(); }

private:
    void SpreadUpgradePoints();
    std::vector<Ref<Upgrade>> PartsAt(std::string_view name) const;
    void ShowSliders(bool offset, bool height);
    void OpenPlatePage();
};

}  // namespace marvek
