/*
 * Turns a row of the table "instruments" into a cluster. Each element either paints on the shared
 * face or adds child objects, and those that the game drives also record their path in the
 * dashboard fields. The face is written after the last element, then joined with the rims into one
 * mesh.
 */
#include "bake/cars/cockpit/cluster.h"

#include <algorithm>

#include <fmt/format.h>

#include "bake/cars/cockpit/cockpit.h"

namespace marvek::cars {
namespace {

constexpr std::pair<std::string_view, std::string_view> kRussianUnits[] = {
    {"km/h", "км/ч"}, {"rpm", "об/мин"}, {"bar", "бар"}};

void AddWindow(ClusterWork& work, Row window) {
    window->AllowOnly({"is", "at", "size"});
    constexpr float kRound = 3.5f, kEdge = 1.2f;
    // The border is a larger panel under the window, so it has to be painted first. A window of 40
    // by 12 gets a border of 42.4 by 14.4.
    work.face.Panel(window.Pair("at"), window.Pair("size") + 2 * kEdge, kRound + kEdge, work.InkOf("faint"));
    work.face.Panel(window.Pair("at"), window.Pair("size"), kRound, work.InkOf("window"));
}

void AddCaption(ClusterWork& work, Row caption) {
    caption->AllowOnly({"is", "at", "size", "text"});
    AddCaptionText(work, caption.Pair("at"), caption.Text("text"), caption("size"));
}

void AddFigure(ClusterWork& work, Row figure) {
    figure->AllowOnly({"is", "at", "size", "reads"});
    const std::string& reads = figure.Text("reads");
    if (reads == "gear") {
        work.made.dashBoard["digitalGearOnBoard"] = work.PathOf(reads);
    } else if (reads == "speed") {
        work.made.dashBoard["digitalSpeedoOnBoard"] = work.PathOf(reads);
    } else if (reads == "revs" || reads == "boost") {
        // This component sits on the cluster itself and names its child directly, while gear and
        // speed are driven from outside and need the full path. Either way the text must be named
        // after `reads`.
        work.Component("QorDashboard")["dt"] = "~";
        work.Component("QorDashboard")[reads == "revs" ? "textMeshRPM" : "textMeshBoost"] = reads;
    } else {
        figure["reads"]->Fail("expected \"gear\", \"speed\", \"revs\" or \"boost\"");
    }
    const Color color = work.InkOf(reads == "gear" ? "gear" : "figure").day;
    work.Add(TextPart(reads, work.Above(figure.Pair("at"), 1), figure("size") * Face::kMetres, color, "MiddleCenter"));
}

void AddElement(ClusterWork& work, Row element) {
    constexpr std::pair<std::string_view, void (*)(ClusterWork&, Row)> kKinds[] = {
        {"dial", AddDial}, {"bar", AddRevBar}, {"window", AddWindow}, {"caption", AddCaption}, {"figure", AddFigure},
    };
    for (const auto& [kind, add] : kKinds) {
        if (kind == element.Text("is")) return add(work, element);
    }
    element["is"]->Fail("there is no such element");
}

}  // namespace

void AddCaptionText(ClusterWork& work, const Vec2& place, const std::string& text, float size) {
    // Only an exact match counts. The first "km/h" becomes a child called "Caption0", and the
    // counter keeps later names distinct.
    const auto russian = std::ranges::find(kRussianUnits, text, &std::pair<std::string_view, std::string_view>::first);
    if (russian == std::end(kRussianUnits)) return work.face.Text(place, text, size, work.InkOf("caption"));
    Json words = TextPart(fmt::format("Caption{}", work.wordings++), work.Above(place, 1), size * Face::kMetres,
                          work.InkOf("caption").day, "MiddleCenter");
    words["components"]["LangLabel"] = Json::Object({{"EN", text}, {"RU", russian->second}});
    work.Add(std::move(words));
}

// `InkOf` reads `design`, so `design` must stay declared before `face`.
ClusterWork::ClusterWork(CarTemplate& fittedTo, std::string clusterName, Row row)
    : car(fittedTo), name(std::move(clusterName)), design(row), face(row.Pair("size"), InkOf("ground")) {
    made.object = Part(name);
    made.size = design.Pair("size") * Face::kMetres;
    made.dashBoard = Json::Object();
    made.backlit = Json::Array();
}

Json ClusterWork::WriteMesh(const std::string& part, Shape shape) {
    return car.WriteMesh(name + part, shape.Scale(Vec3(Face::kMetres)));
}

Cluster BuildCluster(CarTemplate& car, const std::string& name, Row design) {
    ClusterWork work(car, name, design);
    for (const Row element : design.Entries("elements")) AddElement(work, element);

    const bool screen = design.Flag("screen");
    const Shape plate =
        work.face.Write(car, name + "Face", design("round"), screen ? Backlight::Always : Backlight::WithTheLamps);
    // A screen shines at all times, so only other faces join the materials that follow the lamps.
    if (!screen) work.made.backlit.Push(plate.materials.back());
    // The rims are still in millimetres, whereas the plate already comes in metres.
    work.Add(ShownPart("Face", car.WriteMesh(name + "Face", plate + work.rims.Scale(Vec3(Face::kMetres)))));
    return work.made;
}

}  // namespace marvek::cars
