#include <iostream>

#include <CLI/CLI.hpp>
#include <stb_image_write.h>

#include "engine/assets/template.h"
#include "engine/core/log.h"
#include "engine/device/display.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/flat/overlay.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "garage/catalogue/cars.h"
#include "playtest/playtest.h"
#include "vehicle/controller/axis_car_controller.h"

/// Photographs cars on the proving ground, as the game loads them, and lays the pictures out in one JPEG.
namespace marvek {
namespace {

constexpr int kOversampling = 2;
constexpr int kJpegQuality = 70;
constexpr float kSunward = 215;  // the heading at which the morning sun lights what the camera sees, degrees

struct View {
    float around = 0;  ///< from the nose towards the right side, degrees
    float above = 0;
    bool inside = false;
};

const std::map<std::string, View> kViews{
    {"front", {38, 9}}, {"rear", {148, 11}}, {"side", {90, 2}}, {"driver", {.inside = true}}};

struct Options {
    std::string file;
    std::vector<std::string> cars{U5::CarNames.begin(), U5::CarNames.end()};
    std::vector<std::string> views{"front"};
    int columns = 6;
    int width = 400;  ///< of one picture
};

class Caption : public Component {
public:
    std::string text;

    void OnOverlay() override { Overlay::Label({{16, ScreenSize().y - 54}, {600, 54}}, text, kWhite, 36); }
};

COMPONENT(Caption) {}

void Aim(Camera& camera, Object& car, const View& view) {
    Object& eye = camera.Owner();
    car.Get<AxisCarController>()->SetMeshes(true, view.inside);
    car.Get<AxisCarController>()->SetMeshes(false, !view.inside);
    if (view.inside) {
        camera.fieldOfView = 60;
        eye.SetPosition(car.FindChild("Cameras/CarCam")->Position());
        eye.SetRotation(car.FindChild("Cameras/CarCam")->Rotation());
        return;
    }
    Bounds body;
    for (const Ref<BoxCollider>& box : car.GetAll<BoxCollider>()) {
        body.Include(box->Center() - box->Size() / 2.0f);
        body.Include(box->Center() + box->Size() / 2.0f);
    }
    const float distance = std::max(1.85f * body.Size().z, 3.9f * body.max.y);
    const Quat looking = car.Rotation() * Euler(view.above, view.around + 180, 0);
    const Vec3 middle = car.Position() + car.Rotation() * Vec3(0, 0.46f * body.max.y, body.Center().z);
    camera.fieldOfView = 22;
    eye.SetPosition(middle - looking * kForward * distance);
    eye.SetRotation(looking);
}

void MakeSheet(const Options& options) {
    const int width = options.width, height = width * 3 / 5;
    const int count = static_cast<int>(options.cars.size() * options.views.size());
    Bitmap sheet(width * options.columns, height * ((count + options.columns - 1) / options.columns),
                 {24, 26, 30, 255});

    Playtest game({.playerFolder = {}, .width = width * kOversampling, .height = height * kOversampling});
    SetLogLevel(LogLevel::Warning);
    game.Run("store plain DayTime 11");
    Ref<Object> eye = CreateObject("Camera");
    eye->SetTag("MainCamera");
    Camera& camera = eye->Add<Camera>();
    camera.nearClip = 0.1f;
    camera.farClip = 1500;
    Caption& caption = eye->Add<Caption>();
    Instantiate("World/Sky");
    Instantiate("Tracks/Polygon");

    int cell = 0;
    for (const std::string& name : options.cars) {
        for (const std::string& viewName : options.views) {
            const View& view = kViews.at(viewName);
            const Ref<Object> car = Instantiate(name, {0, 0, 0}, Euler(0, view.inside ? 0 : kSunward - view.around, 0));
            caption.text = name;
            Aim(camera, *car, view);
            game.Wait(1);
            Aim(camera, *car, view);
            Bitmap picture = game.Shot().Resized(width, height);
            picture.FlipRows();
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    sheet.Set(cell % options.columns * width + x, cell / options.columns * height + y,
                              picture.Get(x, y));
                }
            }
            ++cell;
            DestroyNow(car);
        }
    }
    if (!stbi_write_jpg(options.file.c_str(), sheet.Width(), sheet.Height(), 4, sheet.Pixels().data(), kJpegQuality)) {
        throw std::runtime_error("cannot write " + options.file);
    }
}

}  // namespace
}  // namespace marvek

int main(int argc, char** argv) {
    marvek::Options options;
    CLI::App app("Photographs the fleet. docs/pictures/fleet.jpg is made with no options.");
    app.add_option("file", options.file, "The JPEG to write")->required();
    app.add_option("cars", options.cars, "All of the garage's, unless some are named");
    app.add_option("--views", options.views)
        ->delimiter(',')
        ->allow_extra_args(false)
        ->check(CLI::IsMember(marvek::kViews));
    app.add_option("--columns", options.columns)->check(CLI::Range(1, 12));
    app.add_option("--width", options.width, "Of one picture")->check(CLI::Range(100, 1280));
    CLI11_PARSE(app, argc, argv);
    try {
        marvek::MakeSheet(options);
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
