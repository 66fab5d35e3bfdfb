/*
 * Keeps the markers over the car's tuning places and fills the list of parts or wheels for the
 * place that was tapped. ShowHotspots replaces the markers; after that, each late frame drops the
 * dead ones, moves the rest apart and switches off those that a nearer one still covers.
 * ButtonClick remembers the place in current_point, empties the list and then opens the plate page
 * or adds the buttons for wheels or parts, so calling it again with the same name refreshes the
 * list.
 */
#include "garage/tuning/garage_upgrades.h"

#include "appearance/shop/qor_tuning.h"
#include "engine/assets/template.h"
#include "engine/core/clock.h"
#include "engine/scene/describe.h"
#include "engine/ui/placement.h"
#include "garage/catalogue/parts.h"
#include "garage/hub/garage.h"
#include "garage/tuning/part_buttons.h"
#include "garage/tuning/upgrade_point.h"
#include "garage/upgrades/installed_parts.h"
#include "garage/upgrades/upgradable.h"
#include "shell/ui/ui_geometry.h"
#include "shell/utilities/u5.h"
#include "vehicle/camera/car_camera.h"

namespace marvek {
namespace {

constexpr std::string_view kWheelPoint = "Wheel";
// Multiplied by the canvas's scale factor before use: at a factor of 1.5 the gap is 9.
constexpr float kMarkerGap = 6;  ///< between markers, and between a marker and the edges, in canvas units
constexpr std::string_view kSuspensionPoint = "Suspension";

// Plates differ from other places twice: their anchors are searched for through the whole car, and
// a tap opens a page of their own instead of a list.
bool IsPlate(std::string_view name) {
    return name == "PlateFront" || name == "PlateRear";
}

// Needs an object named "Canvas". Covered markers are switched off by OnLateFrame, so whatever
// must reach every marker asks for Search::All.
std::vector<Ref<UpgradePoint>> MarkersOnCanvas(Search search) {
    return Find("Canvas")->GetAllInChildren<UpgradePoint>(search);
}

}  // namespace

void GarageUpgrades::OnStart() {
    cam = FindWithTag("MainCamera");
    g = Find<garage>("garage");
}

void GarageUpgrades::OnLateFrame() {
    // First of all, because everything below dereferences each marker. A marker also goes from the
    // list once its anchor is gone, for instance with a replaced car.
    std::erase_if(points, [](const Ref<UpgradePoint>& marker) { return !marker || !marker->point; });
    SpreadUpgradePoints();
    upa.resize(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        UpgradePoint& marker = *points[i];
        // Tested after the spreading, which may have cleared the overlap. The nearer marker wins
        // even if it is itself covered: with A, B and C at distances 3, 4 and 5, where B overlaps
        // both others, only A remains. At equal distances neither hides the other, and for the
        // same reason a marker does not hide itself.
        upa[i] = std::ranges::none_of(points, [&](const Ref<UpgradePoint>& other) {
            return other->camDistance < marker.camDistance && RectTransformExtensions::Overlaps(*other->rt, *marker.rt);
        });
        marker.SetActive(upa[i]);
    }
}

/// Anchors that lie close on the screen, or the length of a caption, would put one marker over another, and the
/// farther of the two would fade: so the markers make way for each other and for the page's panels.
void GarageUpgrades::SpreadUpgradePoints() {
    if (points.empty()) return;
    std::vector<Rect> footprints;
    // Same order as points, since moves[i] below is applied to points[i].
    for (const Ref<UpgradePoint>& marker : points) footprints.push_back(marker->Footprint());
    std::vector<Rect> panels;
    for (const Ref<UiRect>& panel : keepClear) {
        if (panel && panel->Owner().Active()) panels.push_back(RectTransformExtensions::GetWorldRect(*panel));
    }
    // The first marker's parent and canvas stand for all, so the markers have to share them; the
    // early return above makes sure that there is a first one.
    const UpgradePoint& first = *points.front();
    const Rect screen = RectTransformExtensions::GetWorldRect(RectOf(*first.parent));
    const float gap = kMarkerGap * first.canvas->ScaleFactor();
    const std::vector<Vec2> moves = SpreadApart(footprints, panels, screen, gap);
    for (std::size_t i = 0; i < points.size(); ++i) points[i]->Shift(moves[i]);
}

void GarageUpgrades::ShowHotspots() {
    DeleteUpgradePoints();  // a message takes the player off the page and leaves them behind
    ShowUpgradesPoints();
}

void GarageUpgrades::ShowUpgradesPoints() {
    for (const std::string& name : upgrades) {
        // Wheels and plates skip the test for parts: wheel sets come from wheelUpgrades, and
        // plates have a page instead of a list.
        if (name == kWheelPoint || IsPlate(name) || CarHasUpgradesForPoint(name)) AddUpgradePoint(name);
    }
    // Read back from the canvas rather than gathered in the loop, so active markers from an
    // earlier call are included.
    points = MarkersOnCanvas(Search::Active);
    upa.assign(points.size(), false);
    show_time = Time::Now();
}

bool GarageUpgrades::CarHasUpgradesForPoint(std::string_view name) const {
    return !PartsAt(name).empty();
}

// Does nothing without a car or when the car lacks the anchor, so upgrades may name places that
// only some cars have.
void GarageUpgrades::AddUpgradePoint(std::string_view name) {
    if (!g->car) return;
    const Ref<Object> anchor = IsPlate(name) ? RecursiveFindChild(*g->car, name) : g->car->FindChild(name);
    if (!anchor) return;
    const Ref<Object> marker = Instantiate("GUI/UpgradePoint");
    marker->Get<UpgradePoint>()->Init(*anchor);
    marker->SetName("UpgradePoint");
}

// A child is tested before its own descendants, and its whole branch before the next sibling; the
// first match wins. The parent itself is not tested, and the result is empty when nothing matches.
Ref<Object> GarageUpgrades::RecursiveFindChild(const Object& parent, std::string_view name) {
    for (const Ref<Object>& child : parent.Children()) {
        if (child->Name() == name) return child;
        if (const Ref<Object> found = RecursiveFindChild(*child, name)) return found;
    }
    return {};
}

// Destroys at once, because ShowUpgradesPoints collects the markers from the canvas right
// afterwards and would otherwise pick up the old ones. The stale entries in points go when that
// list is rebuilt or at the next late frame.
void GarageUpgrades::DeleteUpgradePoints() {
    for (const Ref<UpgradePoint>& marker : MarkersOnCanvas(Search::All)) DestroyNow(marker->Owner());
}

void GarageUpgrades::HideUpgradePoints() {
    for (const Ref<UpgradePoint>& marker : MarkersOnCanvas(Search::All)) marker->Hide();
}

void GarageUpgrades::RestoreUpgradePoints() {
    for (const Ref<UpgradePoint>& marker : MarkersOnCanvas(Search::All)) marker->Show();
}

void GarageUpgrades::UnselAllPoints() {
    for (const Ref<UpgradePoint>& marker : MarkersOnCanvas(Search::All)) marker->Unselect();
}

// The name is taken by value since RefreshUpgradeBtns passes current_point itself, which is
// overwritten below.
void GarageUpgrades::ButtonClick(std::string name) {
    // Another list begins at its top, but a purchase leaves the player's place in this one.
    if (name != current_point) RectOf(*contentForBtns).SetAnchoredPosition({});
    current_point = std::move(name);
    FreeUBContent();
    if (IsPlate(current_point)) {
        OpenPlatePage();
    } else if (current_point == kWheelPoint) {
        AddWheelUpgradesButtonsToPoint();
    } else {
        AddRegularUpgradesButtonsToPoint(current_point);
    }
}

void GarageUpgrades::OpenPlatePage() {
    if (g->tuning) g->tuning->HideNeedMore();
    HideUpgradePoints();
    g->cam->ChangeGCamMode(GarageCameraMode::Look);
    g->FadeMode(GarageMode::LicPlates);
}

void GarageUpgrades::FreeUBContent() {
    // Not at once, since one of them may be the button that asks for this.
    for (const Ref<Object>& button : contentForBtns->Children()) Destroy(button);
}

void GarageUpgrades::EmptyPartButtons() {
    FreeUBContent();
    HideEtShPanels();
}

// Sets both panels each time, so no slider is left over from the place shown before.
void GarageUpgrades::ShowSliders(bool offset, bool height) {
    et_panel->SetActive(offset);
    sh_panel->SetActive(height);
}

// One place may take several kinds of part. They are returned kind by kind, in the order that
// AutopartSubtypesFrom gives, and within a kind in the order under the car; without an Upgradable
// the result is empty.
std::vector<Ref<Upgrade>> GarageUpgrades::PartsAt(std::string_view name) const {
    if (!g->u) return {};
    const std::vector<Ref<Upgrade>> all = PartsUnder(g->u->Owner());
    std::vector<Ref<Upgrade>> parts;
    for (const std::string& kind : U5::AutopartSubtypesFrom(name)) {
        std::ranges::copy_if(all, std::back_inserter(parts), [&](const auto& part) { return part->kind == kind; });
    }
    return parts;
}

bool GarageUpgrades::SortByPrice(const Ref<Upgrade>& a, const Ref<Upgrade>& b) {
    return U5::FullUpgradePriceStage(*a) < U5::FullUpgradePriceStage(*b);
}

void GarageUpgrades::AddRegularUpgradesButtonsToPoint(std::string_view name) {
    ShowSliders(false, name == kSuspensionPoint);
    std::vector<Ref<Upgrade>> parts = PartsAt(name);
    // Stable, so parts of equal price keep the order of PartsAt and do not change places when the
    // list is refreshed.
    std::ranges::stable_sort(parts, SortByPrice);
    for (const Ref<Upgrade>& part : parts) {
        const Ref<Object> button = Instantiate("GUI/btnGarageUpgrade", contentForBtns);
        button->SetName(part->Code() + "Btn");
        button->Get<GarageUpgradeBtn>()->LoadButtonForUpgrade(*part);
    }
}

// The sets appear in the order of wheelUpgrades, not by price. The offset slider is shown even
// when there is no Upgradable and the list stays empty.
void GarageUpgrades::AddWheelUpgradesButtonsToPoint() {
    ShowSliders(true, false);
    if (!g->u) return;
    for (const WheelDescription& set : wheelUpgrades) {
        const Ref<Object> button = Instantiate("GUI/btnGarageUpgradeWheel", contentForBtns);
        button->SetName(set.model + "Btn");
        button->Get<GarageUpgradeWheelBtn>()->LoadButtonForWHeelUpgrade(set, U5::LangStr(set.en_desc, set.ru_desc),
                                                                        *g->car, *g->u);
    }
}

RECORD(WheelDescription) {
    FIELDS(model, ru_desc, en_desc, radius, price);
}

// upa is not listed, as OnLateFrame works it out anew.
COMPONENT(GarageUpgrades) {
    FIELDS(contentForBtns, upgrades, g, points, cam, show_time, wheelUpgrades, current_point, et_panel, sh_panel,
           keepClear);
    METHODS(ButtonClick, ShowUpgradesPoints, DeleteUpgradePoints, HideUpgradePoints, RestoreUpgradePoints,
            RefreshUpgradeBtns, HideUpgradeButtons, HideEtShPanels);
}

}  // namespace marvek
