#pragma once

#include <climits>
#include <string>

#include "engine/assets/resources.h"
#include "engine/core/task.h"
#include "engine/core/vector.h"
#include "engine/scene/component.h"

namespace marvek {

class Graphic;
class Label;
class ScrollBar;
class Texture;
class UiPicture;

/// A list of accounts or clans that asks the service for the ids of one page of 8 at a time, makes a row for each
/// from its template and lets the row load itself. Scrolling to the end asks for the next page. The four lists
/// differ only in what they ask for and in how a row is started.
class PagedList : public Component {
public:
    static constexpr int kPageSize = 8;
    static constexpr int kNoEnd = INT_MAX;

    std::string idsListURL;
    Vec2 userRecSize;  ///< of a row, in canvas units
    Ref<Object> grid;  ///< where rows are made
    Ref<Object> recordTemplate;
    int start = 0;  ///< the first entry of the page shown or asked for
    int end = 0;
    int loaded_end = 0;
    Ref<ScrollBar> sbar;
    bool loading = false;
    int loadRecCount = kPageSize;
    int getListCount = 0;      ///< replies received
    int end_of_list = kNoEnd;  ///< the first entry known to lie past the end

    void OnCreate() override;
    void OnStart() override;

    void LoadList();
    void OnScrollChange();

protected:
    virtual std::string_view Path() const = 0;
    virtual void StartRow(Object& row, int id) = 0;
    virtual void LogReply(std::string_view) {}

private:
    Task RequestPage();
};

/// The accounts by rank.
class LeadersList final : public PagedList {
protected:
    std::string_view Path() const override { return "/marvek/userslist.php?"; }
    void StartRow(Object& row, int id) override;
    void LogReply(std::string_view reply) override;
};

/// The members of a clan.
class ClanUsersList final : public PagedList {
protected:
    std::string_view Path() const override { return "/marvek/clanusers.php?"; }
    void StartRow(Object& row, int id) override;
};

/// The accounts by id. It sends no words to search for: its request is the same page request as the others'.
class SearchList final : public PagedList {
protected:
    std::string_view Path() const override { return "/marvek/searchusers.php?"; }
    void StartRow(Object& row, int id) override;
};

/// The clans.
class ClansList final : public PagedList {
protected:
    std::string_view Path() const override { return "/marvek/clanslist.php?"; }
    void StartRow(Object& row, int id) override;
};

/// A clan's name, description and picture, which it asks the service for itself.
class ClanRecord : public Component {
public:
    enum class ClanRecordMode : int {
        Loaded = 0,
        Stopped = 1,
        LoadingInfo = 2,
        GettingPicture = 3,
        LoadingPictureById = 4,
        LoadingError = 5,
    };

    std::string clanInfoURL;
    int id = 0;
    ClanRecordMode mode = ClanRecordMode::Stopped;
    Ref<Label> lbClanName;
    Ref<UiPicture> clanImage;
    Ref<Label> lbClanDescription;  ///< may be missing
    std::string clan_name;
    std::string clan_description;
    int clan_freeenter = 0;
    int clan_admin = 0;
    int clan_has_image = 0;    ///< above 0: it has a picture
    bool custom_load = false;  ///< when false the record asks for its clan when it first becomes active

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    void LoadRecord(int clanId);

private:
    Task RequestInfo();
    Task LoadPicture();
    void SetDefaultPicture();
    void Redraw();
};

/// The picture of a clan without one.
Asset<Texture> NoClanPicture();

}  // namespace marvek
