/*
 * Runs the player's stored car up through its revs on the rollers, then draws its torque and power
 * curves on the screen. OnCreate places and couples the car, and OnFrame takes one sample a frame
 * until RunIsOver, when Finish builds the graph and stores the figures. The peaks that TakeSample
 * gathers are shared state: BuildGraph changes them, and SaveMeasuredParams relies on that change.
 * QorWheelSensor fits a sensor to a driven wheel during coupling, and ExitDynoClick leaves through
 * LeaveFor, which first puts the screen's own texture back.
 */
#include "driving/dynamometer/dynamometer.h"

#include "driving/dynamometer/dyno_graph.h"
#include "engine/core/clock.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/text/text_mesh.h"
#include "engine/scene/describe.h"
#include "engine/store/store.h"
#include "shell/scenes/fader_ui.h"
#include "shell/utilities/u5.h"
#include "vehicle/camera/car_camera.h"
#include "vehicle/stored_car.h"

namespace marvek {
namespace {

constexpr float kHubHeight = 0.35f;  ///< m
constexpr int kNeutral = 1, kFirstGear = 2, kThirdGear = 4;
// Turns rpm times NM into horsepower: 200 NM at 6000 rpm gives 1200000 / 7021.3, or 171 after
// rounding.
constexpr float kTorqueRevsPerHorsepower = 7021.3237f;

Ref<TextMesh> Caption(std::string_view name, int number) {
    return Find<TextMesh>(fmt::format("{}{}", name, number));
}

void LabelAxis(std::string_view name, int lowest, int top) {
    constexpr int kIntervals = 7;
    for (int i = 0; i <= kIntervals; ++i) {
        // The first label shows the lowest sample, the others sevenths of the top: 100, 200 and so
        // on for 700. 1LL keeps the product from overflowing an int.
        Caption(name, i + 1)->SetText(std::to_string(i == 0 ? lowest : 1LL * i * top / kIntervals));
    }
}

/// A figure of the graph's captions.
std::string AtRevs(int value, std::string_view english, std::string_view russian, int rpm) {
    return fmt::format("{}{}{}{}", value, U5::LangStr(english, russian), rpm, U5::LangStr(" rpm", " об"));
}

}  // namespace

void Dynamometer::OnCreate() {
    srcTex = screen_material->MainTexture();
    LoadPlayerCar();
    if (car) CoupleCar();
}

void Dynamometer::LoadPlayerCar() {
    CarName = StoredCarName();
    DestroyNow(car);
    car = PlaceCar(CarName, *Find("CarPos"));
    if (!car) return;
    u = Upgradable::Of(car);
    u->onDyno = true;
    // Shifts the whole car so that the hub of WheelFL ends at kHubHeight: a hub at 0.50 m moves
    // the car down by 0.15 m.
    car->SetPosition(car->Position() + kUp * (kHubHeight - car->FindChild("WheelFL")->Position().y));

    ax = car->Get<AxisCarController>();
    ax->Init();
    CarCamera& camera = *Find<CarCamera>("Cam");
    camera.Init(*ax);
    camera.SwitchMode(CameraMode::Dynamometr);
    car->Get<Rigidbody>()->SetKinematic(true);
}

void Dynamometer::CoupleCar() {
    for (int i = 1; i <= 4; ++i) Find<QorWheelSensor>(fmt::format("WheelSensor{}", i))->SetWheel(*car);
    dt = car->Get<Drivetrain>();
    // TakeSample sets gear, throttle and clutch itself in each frame, so the drivetrain's own
    // helpers must not work against it.
    dt->automatic = dt->canStall = dt->autoClutch = false;
    dt->onDyno = ax->onDyno = true;
    dt->dynamometer_resistance = time_to_rev;
}

void Dynamometer::OnFrame() {
    if (!test_finish && u && u->loaded) {
        // The graph ends at the engine's limit rounded up to a whole thousand, so 6500 gives 7000.
        // The floor of 1000 keeps later divisions by it from meeting zero.
        gr_max_rpm = std::max(CeilToInt(dt->GetMaxRPM() / 1000), 1) * 1000;
        if (RunIsOver()) {
            Finish();
        } else {
            TakeSample();
            ShowReading();
        }
    }
    MoveCamera();
}

bool Dynamometer::RunIsOver() const {
    constexpr float kLongestOnLimiter = 1.2f;  // s
    return dt->rpm > dt->GetMaxRPM() || Time::SinceSceneLoad() > time_to_rev ||
           (dt->limiter_sound && Time::Now() - dt->limiter_sound_on_time > kLongestOnLimiter);
}

void Dynamometer::TakeSample() {
    // Third gear, or first for an electric car, capped at the last entry of the ratios: with four
    // of them, index 4 becomes 3.
    dt->gear = std::min(dt->electric ? kFirstGear : kThirdGear, Count(dt->gearRatios) - 1);
    dt->throttle = 1;
    dt->clutch.SetClutchPosition(1);

    nm_cur = RoundToInt(dt->CalcEngineTorque(1, dt->rpm) / dt->torque_modifier);
    ps_cur = RoundToInt(dt->rpm * static_cast<float>(nm_cur) / kTorqueRevsPerHorsepower);
    const int index = RoundToInt(dt->rpm / static_cast<float>(gr_max_rpm) * DynoGraph::kSamplesAcross);
    const auto record = [&](int value, auto& samples, int& lowest, int& peak, int& peakRpm) {
        // A sample whose index falls outside the array is left off the curve but still counts for
        // the lowest value and the peak.
        if (HasIndex(samples, index)) samples[index] = value;
        lowest = std::min(lowest, value);
        // This must come before the peak is raised, or the comparison would never hold. A later
        // equal value leaves the earlier rpm in place.
        if (value > peak) peakRpm = RoundToInt(dt->rpm);
        peak = std::max(peak, value);
    };
    record(nm_cur, nm, nm_min, nm_max, nm_max_rpm);
    record(ps_cur, ps, ps_min, ps_max, ps_max_rpm);
}

/// The graph is drawn once, at the end; until then its captions follow the engine, so that the run shows as it goes.
void Dynamometer::ShowReading() const {
    const int rpm = RoundToInt(dt->rpm);
    Find<TextMesh>("Power_caption")->SetText(AtRevs(ps_cur, " HP at ", " л.с. при ", rpm));
    Find<TextMesh>("Torque_caption")->SetText(AtRevs(nm_cur, " NM at ", " НМ при ", rpm));
}

void Dynamometer::Finish() {
    dt->throttle = 0;
    dt->onDyno = false;
    dt->gear = kNeutral;
    dt->changingGear = true;
    test_finish = true;
    test_finish_time = Time::SinceSceneLoad();
    // BuildGraph puts headroom on the peaks and SaveMeasuredParams takes it off again, so the two
    // must stay in this order.
    BuildGraph();
    SaveMeasuredParams();
}

void Dynamometer::MoveCamera() const {
    constexpr float kFlightSeconds = 3;
    const float share = test_finish ? (Time::SinceSceneLoad() - test_finish_time) / kFlightSeconds : 0;
    Camera::Main()->Owner().SetPose(Lerp(cam1->Position(), cam2->Position(), share),
                                    Lerp(cam1->Rotation(), cam2->Rotation(), share));
}

void Dynamometer::BuildGraph() {
    nm_max = DynoGraph::WithHeadroom(nm_max);
    ps_max = DynoGraph::WithHeadroom(ps_max);
    const int torqueTop = DynoGraph::ScaleTop(nm_max), powerTop = DynoGraph::ScaleTop(ps_max);
    LabelAxis("label_NM", nm_min, torqueTop);
    LabelAxis("label_PS", ps_min, powerTop);
    Bitmap graph = srcTex->Pixels();
    LabelEngineSpeeds(graph);
    DynoGraph::DrawCurves(graph, ps, powerTop, nm, torqueTop);
    destTex = std::make_shared<Texture>(std::move(graph), srcTex->settings);
    screen_material->SetMainTexture(destTex);

    Find<TextMesh>("Power_caption")
        ->SetText(AtRevs(DynoGraph::WithoutHeadroom(ps_max), " HP at ", " л.с. при ", ps_max_rpm));
    Find<TextMesh>("Torque_caption")
        ->SetText(AtRevs(DynoGraph::WithoutHeadroom(nm_max), " NM at ", " НМ при ", nm_max_rpm));
}

void Dynamometer::LabelEngineSpeeds(Bitmap& graph) const {
    constexpr int kLabels = 11;
    constexpr float kAxisStart = 0.271f, kAxisLength = 0.526f;  // on the screen, whose x points to the left
    for (int number = 1; number <= kLabels; ++number) {
        const Ref<TextMesh> label = Caption("label_rpm", number);
        if (!label) continue;
        const int rpm = (number - 1) * 1000;
        // The last one is the axis's end, in tens: the screen has "x10" beside it.
        label->SetText(std::to_string(number == kLabels ? gr_max_rpm / 10 : rpm));
        if (number > 1 && number < kLabels) {
            const float share = Clamp01(static_cast<float>(rpm) / static_cast<float>(gr_max_rpm));
            Vec3 place = label->Owner().LocalPosition();
            // On a graph that ends at 8000 rpm, the label for 4000 has share 0.5 and x = 0.271 -
            // 0.263 = 0.008. Labels past the end clamp to share 1 and are hidden below.
            place.x = kAxisStart - kAxisLength * share;
            label->Owner().SetLocalPosition(place);
            DynoGraph::DrawGridLine(graph, share);
        }
        label->Owner().SetActive(rpm <= gr_max_rpm);
    }
}

void Dynamometer::SaveMeasuredParams() const {
    Store& store = ProtectedStore();
    store.SetInt(u->car_name + "_DynoMaxPower", DynoGraph::WithoutHeadroom(ps_max));
    store.SetInt(u->car_name + "_DynoMaxPowerRPM", ps_max_rpm);
    store.SetInt(u->car_name + "_DynoMaxTorque", DynoGraph::WithoutHeadroom(nm_max));
    store.SetInt(u->car_name + "_DynoMaxTorqueRPM", nm_max_rpm);
    for (int i = 0; i < Count(dt->perfomance); ++i) {
        store.SetFloat(fmt::format("{}_dyno{}.x", u->car_name, i), dt->perfomance[i].x);
        store.SetFloat(fmt::format("{}_dyno{}.y", u->car_name, i), dt->perfomance[i].y);
    }
}

void Dynamometer::RestoreTexture() const {
    // OnCreate takes whatever texture the material holds as the blank screen, so a drawn graph
    // must not be left on it.
    screen_material->SetMainTexture(srcTex);
}

void Dynamometer::LeaveFor(std::string scene) const {
    RestoreTexture();
    FadeToScene(std::move(scene));
}

void QorWheelSensor::SetWheel(Object& car) {
    constexpr float kBesideWheel = 0.8f, kAxisHeight = 0.326f;  // m
    using enum Drivetrain::Transmissions;
    const auto driven = car.Get<Drivetrain>()->transmission;
    // A front sensor is switched off on a rear-driven car, and a rear one on a front-driven car;
    // with any other transmission both kinds stay.
    if (driven == (WheelName.starts_with("WheelF") ? RWD : FWD)) return Owner().SetActive(false);

    Object& wheel = *car.FindChild(WheelName);
    wheel.Get<Wheel>()->onDyno = true;
    // The sign of the wheel's local x picks the side: at -0.7 the sensor stands 0.8 m from the
    // wheel toward negative x.
    Owner().SetPosition(
        {wheel.Position().x + Sign(wheel.LocalPosition().x) * kBesideWheel, kAxisHeight, wheel.Position().z});
    // The wheel's own children are hidden before the support joins them, or it would be hidden
    // too.
    for (const Ref<Object>& child : wheel.Children()) child->SetActive(false);
    support->SetParent(wheel);
    support->SetLocalPosition({});
}

void ExitDynoClick::OnClick() const {
    if (!levelName.empty()) Find<Dynamometer>("Dynamometer")->LeaveFor(levelName);
}

COMPONENT(Dynamometer) {
    FIELDS(screen_material, cam1, cam2, time_to_rev, CarName, car, test_finish, test_finish_time);
    FIELDS(nm_cur, nm_max, nm_max_rpm, ps_cur, ps_max, ps_max_rpm, gr_max_rpm);
    METHODS(Exit, Reload);
}

COMPONENT(QorWheelSensor) {
    FIELDS(WheelName, support);
}

COMPONENT(ExitDynoClick) {
    FIELDS(levelName);
    METHODS(OnClick);
}

}  // namespace marvek
