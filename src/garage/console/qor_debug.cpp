#include "common/services.h"
#include "engine/core/text.h"
#include "engine/scene/describe.h"
#include "shell/startup/kept_objects.h"

namespace marvek {

/// The lines that `U5::Log` has been given in this run, for the console's "showlog". On the object "QorDebug".
struct QorDebug : Component, MemoryLog {
    std::vector<std::string> story;

    void OnCreate() override { KeepFirstAcrossScenes(*this); }
    // Shown as lines, so a line may hold no break of its own.
    void AddLine(std::string_view line) override { story.push_back(EscapeControls(line)); }
    std::string GetLines() const override { return Join(story, "\n"); }
};

COMPONENT(QorDebug) {
    FIELDS(story);
    METHODS(AddLine);
}

}  // namespace marvek
