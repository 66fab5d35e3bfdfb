#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/scene/component.h"
#include "garage/hub/roles.h"

namespace marvek {

class Button;
class Graphic;
class Label;
class UiImage;
class UiPicture;

/// One row of the garage's list of rooms: name, players, map, version and marks. It greys itself when the room may not
/// be joined, takes its place among the rows by players, and when tapped hands its room to the network manager.
class RoomEntry : public Component {
public:
    static constexpr Color kSelectedColor{255 / 255.f, 255 / 255.f, 200 / 255.f, 177 / 255.f};
    static constexpr Color kNotSelectedColor{95 / 255.f, 95 / 255.f, 95 / 255.f, 107 / 255.f};
    static constexpr float kGreyAlpha = 0.5f;

    bool selected = false;
    std::string address;
    int port = 0;
    Ref<Label> lblRoomName, lblRoomName2, lblRoomPlayers, lbMap, lbVersion;
    Ref<Object> locked;
    Ref<Button> btnConnectRoom;
    Ref<UiPicture> iconMap;
    Ref<Graphic> background;  ///< the row's own image
    std::string pass;
    std::string mapname;
    Ref<UiImage> imgVip;
    Ref<Graphic> iconLock;
    int vip = 0;
    std::uint8_t player_count = 0;
    std::uint8_t max_players = 0;  ///< 0: a row of information, which cannot be chosen
    std::string roomName;
    bool cant_be_selected = false;
    std::vector<Ref<Object>> allPanels;

    void OnCreate() override;

    void Initialize(const ListedRoom& room, int vipLevel);
    void OnClick();
    void Select(bool sel);
    /// -1 when this row goes before `re`, 1 when after, 0 when they rank the same.
    int CompareWith(const RoomEntry& re) const;
    void MoveMeBySorting();
    void SetGrayElements();
    void ShowSelState();
    void CheckIsInfoMode();
};

}  // namespace marvek
