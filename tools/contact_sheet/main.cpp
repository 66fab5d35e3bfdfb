#include <iostream>

#include <CLI/CLI.hpp>
#include <fmt/core.h>
#include <stb_image_write.h>

#include "engine/assets/bitmap.h"
#include "engine/assets/template.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/device/display.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/flat/overlay.h"
#include "engine/render/texture.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "playtest/playtest.h"
#include "playtest/values.h"
#include "vehicle/controller/axis_car_controller.h"

/// Photographs cars on the proving ground, as the game loads them, or the road maps as a driver sees them, and lays
/// the pictures out in one JPEG.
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
    std::vector<std::string> cars = BakedCarNames();
    std::vector<std::string> views{"front"};
    int columns = 6;
    int width = 400;                 ///< of one picture
    std::vector<std::string> roads;  ///< SCENE[@NODE][~HOUR]: the car stands at that node of the road, at that time
    std::vector<std::filesystem::path> plays;  ///< playtest scripts, each photographed at its last shot
    std::vector<std::string> pictures;         ///< FILE[=CAPTION]: pictures taken elsewhere, laid out as they are
};

void DrawCaption(std::string_view text) {
    Overlay::Label({{16, ScreenSize().y - 54}, {ScreenSize().x - 32, 54}}, text, kWhite, 36);
}

class Caption : public Component {
public:
    std::string text;

    void OnOverlay() override { DrawCaption(text); }
};

COMPONENT(Caption) {}

/// A picture over the whole screen, with its caption.
class ShownPicture : public Component {
public:
    Asset<Texture> texture;
    std::string caption;

    void OnOverlay() override {
        Overlay::Picture({{0, 0}, ScreenSize()}, texture);
        DrawCaption(caption);
    }
};

COMPONENT(ShownPicture) {}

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

class Sheet {
public:
    Sheet(const Options& options, int count)
        : options_(options),
          width_(options.width),
          height_(options.plays.empty() && options.pictures.empty() ? options.width * 3 / 5 : options.width * 9 / 16),
          pixels_(width_ * options.columns, height_ * ((count + options.columns - 1) / options.columns),
                  {24, 26, 30, 255}) {}

    PlaytestOptions Size() const {
        return {.playerFolder = {}, .width = width_ * kOversampling, .height = height_ * kOversampling};
    }

    void Add(Playtest& game) {
        Bitmap picture = game.Shot().Resized(width_, height_);
        picture.FlipRows();
        const int columns = options_.columns;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x)
                pixels_.Set(cell_ % columns * width_ + x, cell_ / columns * height_ + y, picture.Get(x, y));
        }
        ++cell_;
    }

    // A sheet for the docs is a JPEG; a PNG keeps every pixel, for a close look.
    void Write() const {
        const bool png = options_.file.ends_with(".png");
        const int width = pixels_.Width(), height = pixels_.Height();
        const void* const data = pixels_.Pixels().data();
        if (!(png ? stbi_write_png(options_.file.c_str(), width, height, 4, data, width * 4)
                  : stbi_write_jpg(options_.file.c_str(), width, height, 4, data, kJpegQuality))) {
            throw std::runtime_error("cannot write " + options_.file);
        }
    }

private:
    const Options& options_;
    int width_, height_;
    Bitmap pixels_;
    int cell_ = 0;
};

/// Behind the player's car, which stands in the first lane at the node, with the map's name and no controls.
void PhotographRoad(Playtest& game, const std::string& road) {
    constexpr float kMorning = 11;  // h
    const std::size_t at = road.find('@'), time = road.find('~');
    game.Run(fmt::format("store plain DayTime {:.2f}",
                         time == std::string::npos ? kMorning : std::stof(road.substr(time + 1))));
    game.Load(road.substr(0, std::min(at, time)));
    game.Wait(2);
    Caption& caption = CreateObject("Caption").Add<Caption>();
    if (at != std::string::npos) {
        const Object& lane = FindScriptObject("Road1/Nav" + road.substr(at + 1, time - at - 1) + "/LaneForward1");
        Object& car = FindScriptObject("@AxisCarController");
        car.SetPosition(lane.Position() + kUp * 0.6f);
        car.SetRotation(lane.Rotation());
    }
    game.Run("key V down\nkey V up\nset Canvas:Canvas.enabled false");
    caption.text = ReadScriptValue("GameControl.caption_en").AsString();
    game.Wait(3);
}

void MakeRoadSheet(const Options& options) {
    Sheet sheet(options, static_cast<int>(options.roads.size()));
    Playtest game(sheet.Size());
    SetLogLevel(LogLevel::Warning);
    game.Run("store plain FirstControlSetup 1");
    game.Start();
    for (const std::string& road : options.roads) {
        PhotographRoad(game, road);
        sheet.Add(game);
    }
    sheet.Write();
}

/// A script's first line, when it is a comment, says what its picture shows.
std::string CaptionOf(const std::filesystem::path& script, std::string_view text) {
    const std::string_view first = text.substr(0, text.find('\n'));
    return first.starts_with("# ") ? std::string(first.substr(2)) : script.stem().string();
}

/// A script as far as its last picture, which is where the sheet photographs it.
std::string UpToLastShot(const std::string& text) {
    const std::size_t shot = text.rfind("\nshot ");
    return shot == std::string::npos ? text : text.substr(0, text.find('\n', shot + 1));
}

/// Each script plays in a game of its own, from a fresh player's folder, which is also where the pictures that it
/// takes itself are left. Its picture has the shape of the 16:9 screen for which its views were chosen.
void MakePlaysSheet(const Options& options) {
    Sheet sheet(options, static_cast<int>(options.plays.size()));
    const std::filesystem::path here = std::filesystem::current_path();
    for (const std::filesystem::path& script : options.plays) {
        const std::string text = ReadFile(here / script);
        Playtest game(sheet.Size());
        SetLogLevel(LogLevel::Warning);
        std::filesystem::current_path(game.PlayerFolder());
        try {
            game.Run(UpToLastShot(text));
        } catch (const PlaytestFailure& failure) {
            std::filesystem::current_path(here);
            throw std::runtime_error(fmt::format("{}:{}", script.string(), failure.what()));
        }
        std::filesystem::current_path(here);
        // The props are the subject, not the controls.
        for (const Ref<Canvas>& canvas : FindAll<Canvas>()) canvas->SetEnabled(false);
        CreateObject("Caption").Add<Caption>().text = CaptionOf(script, text);
        sheet.Add(game);
    }
    sheet.Write();
}

/// Pictures of other games, such as the two of a room, each shown on the screen of one that draws only its caption.
void MakePicturesSheet(const Options& options) {
    Sheet sheet(options, static_cast<int>(options.pictures.size()));
    Playtest game(sheet.Size());
    SetLogLevel(LogLevel::Warning);
    Ref<Object> eye = CreateObject("Camera");
    eye->SetTag("MainCamera");
    eye->Add<Camera>();
    ShownPicture& shown = eye->Add<ShownPicture>();
    for (const std::string& picture : options.pictures) {
        const std::size_t equals = picture.find('=');
        const std::filesystem::path file = picture.substr(0, equals);
        std::optional<Bitmap> pixels = Bitmap::Decode(ReadFile(file));
        if (!pixels) throw std::runtime_error("cannot read the picture " + file.string());
        shown.texture = std::make_shared<Texture>(std::move(*pixels));
        shown.caption = equals == std::string::npos ? file.stem().string() : picture.substr(equals + 1);
        game.Wait(0.1);
        sheet.Add(game);
    }
    sheet.Write();
}

void MakeSheet(const Options& options) {
    if (!options.roads.empty()) return MakeRoadSheet(options);
    if (!options.plays.empty()) return MakePlaysSheet(options);
    if (!options.pictures.empty()) return MakePicturesSheet(options);
    Sheet sheet(options, static_cast<int>(options.cars.size() * options.views.size()));
    Playtest game(sheet.Size());
    SetLogLevel(LogLevel::Warning);
    game.Run("store plain DayTime 11.0");
    Ref<Object> eye = CreateObject("Camera");
    eye->SetTag("MainCamera");
    Camera& camera = eye->Add<Camera>();
    camera.nearClip = 0.1f;
    camera.farClip = 1500;
    Caption& caption = eye->Add<Caption>();
    Instantiate("World/Sky");
    Instantiate("Tracks/Polygon");

    for (const std::string& name : options.cars) {
        for (const std::string& viewName : options.views) {
            const View& view = kViews.at(viewName);
            const Ref<Object> car = Instantiate(name, {0, 0, 0}, Euler(0, view.inside ? 0 : kSunward - view.around, 0));
            caption.text = name;
            Aim(camera, *car, view);
            game.Wait(1);
            Aim(camera, *car, view);
            sheet.Add(game);
            DestroyNow(car);
        }
    }
    sheet.Write();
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
    app.add_option(
           "--roads", options.roads,
           "Road maps in place of cars: SCENE, SCENE@NODE to stand at a node of its road, and ~HOUR for a time of day")
        ->delimiter(',');
    app.add_option("--plays", options.plays,
                   "Playtest scripts in place of cars, each photographed at its last shot, or where it ends; a first "
                   "line \"# TEXT\" is "
                   "its caption")
        ->check(CLI::ExistingFile);
    app.add_option("--pictures", options.pictures,
                   "Pictures in place of cars, FILE or FILE=CAPTION each, laid out in their order; the caption is the "
                   "file's name unless given");
    CLI11_PARSE(app, argc, argv);
    try {
        marvek::MakeSheet(options);
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
