#pragma once

#include "common/shell_roles.h"
#include "shell/messages/help_message.h"

namespace marvek {

/// One balloon of the help schedule.
struct HelperDescription {
    std::string messageRU;
    std::string messageEN;  ///< no balloon when empty
    float showTime = 0;     ///< s after the page switch
    float hideTime = 0;
    std::string method;  ///< of the garage, run when it shows
    Ref<Object> anchorObject;
    GarageMode mode = GarageMode::Undefined;

    bool active = false;
    bool showed = false;  ///< in this visit of the garage

    static void Describe(Description<HelperDescription>& type);
};

/// Shows the garage's help balloons, each once, timed from the last page switch. On the object "HelpMessageControl".
class HelpMessageControl : public Component {
public:
    std::vector<HelperDescription> helpers;
    Ref<GaragePages> _garage;
    Ref<HelpMessage> mes;

    int active = 1;  ///< only 1 runs the schedule
    bool addingtime = false;
    float addtimestart = 0;
    float addedtime = 0;  ///< by which the schedule runs late, s

    /// With `addtime` the schedule waits, so that the notice can be read.
    void ShowMessage(std::string_view messageEN, std::string_view messageRU, Ref<Object> anchorObject, bool addtime);

    void ReadOption();
    void showHelper(HelperDescription& entry);
    void hideHelper(HelperDescription& entry);

    static Vec2 GetDeltaPosition(const UiRect& anchor);
    static void SetAnchors(UiRect& rect, const Vec2& anchorMin, const Vec2& anchorMax, const Vec2& pivot);
    static void CopyAnchors(const UiRect& from, UiRect& to);

    void OnStart() override;
    void OnFrame() override;

private:
    void Schedule(HelperDescription& entry);
    void PlaceBalloonAt(Object& anchor);
};

}  // namespace marvek
