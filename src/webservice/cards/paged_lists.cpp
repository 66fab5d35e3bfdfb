/*
 * Fills scrolling lists of accounts and clans page by page from the service, and loads the clan
 * that a row shows. LoadList fixes the range and starts RequestPage, which makes a row for each id
 * and hands it to the list's StartRow; a scroll to the end moves `start` on and may call LoadList
 * again. A ClanRecord goes through its modes: RequestInfo leads to GettingPicture, the next
 * OnFrame picks the default picture or a download, and that ends in Loaded or LoadingError.
 */
#include "webservice/cards/paged_lists.h"

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/http/http.h"
#include "engine/render/texture.h"
#include "engine/scene/describe.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/widgets/slider.h"
#include "webservice/cards/user_record.h"
#include "webservice/service/qor_server.h"
#include "webservice/service/replies.h"
#include "webservice/service/signing.h"

namespace marvek {
namespace {

constexpr std::string_view kClanInfoPath = "/marvek/claninfo.php?";
constexpr std::string_view kNoClanPicture = "GUI/Textures/no_clan_avatar";
constexpr Color kErrorColor{1, 0, 0, 1};

void StartUserCard(Object& row, int id) {
    if (const auto card = row.Get<UserRecord>()) card->LoadRecord(id);
}

}  // namespace

Asset<Texture> NoClanPicture() {
    return TryLoad<Texture>(kNoClanPicture);
}

// The lists

void PagedList::OnCreate() {
    idsListURL = QorServer::Address(Path());
}

// Nothing is asked here: the first page waits for a call to LoadList.
void PagedList::OnStart() {
    start = 0;
    getListCount = 0;
    end_of_list = kNoEnd;
}

void PagedList::LoadList() {
    loading = true;
    loadRecCount = kPageSize;
    end = start + kPageSize;
    StartRoutine(RequestPage());
}

// Acts only when the bar is at exactly 1. While a page is on its way the event is ignored, or
// `start` would move on twice for one page. After an empty page at 24, end_of_list is 25: the next
// scroll makes `start` 32, and 32 + 8 is not below 25, so nothing is asked.
void PagedList::OnScrollChange() {
    if (loading || !sbar || sbar->Value() != 1) return;
    start += loadRecCount;
    if (start + loadRecCount < end_of_list) LoadList();
}

Task PagedList::RequestPage() {
    // The hash covers both numbers written one after the other: for the second page, 8 to 16, the
    // signed text is "816".
    const std::string first = std::to_string(start);
    const std::string last = std::to_string(end);
    const HttpCall call =
        QorServer::Post(Path(), {{"hash", ServiceSigning::Sign(first + last)}, {"start", first}, {"end", last}});
    co_await call.Finished();
    const HttpOutcome& outcome = call.Outcome();
    // Cleared before the outcome is looked at, so that a failed page does not block later
    // scrolling.
    loading = false;
    ++getListCount;
    LogInfo("getListCount={}", getListCount);
    LogReply(outcome.body);
    if (outcome.failed) {
        // No rows, and the end stays unknown: the next scroll to the end asks for this page again.
        LogInfo("{} failed: {}", Path(), outcome.error);
        // OnScrollChange adds this back: after a failed first page `start` is -8, and the next
        // scroll makes it 0 again.
        start -= loadRecCount;
        co_return;
    }
    const std::vector<std::string> ids = ServiceReplies::IdList(outcome.body);
    if (ids.empty()) end_of_list = start + 1;
    const int rows = std::min(static_cast<int>(ids.size()), loadRecCount);
    for (int row = 0; row < rows; ++row) {
        if (!recordTemplate || !grid) break;
        const Ref<Object> made = Instantiate(*recordTemplate, grid);
        // The name joins `start` and the row's index, so the fourth row of the second page is
        // "83".
        made->SetName(fmt::format("{}{}", start, row));
        made->SetActive(true);  // the template waits inactive
        const auto id = ServiceReplies::Integer(ids[row]);
        if (!id) {
            LogInfo("{}: the id \"{}\" does not read", Path(), ids[row]);
            co_return;
        }
        StartRow(*made, *id);
    }
    loaded_end = start + loadRecCount;
}

void LeadersList::StartRow(Object& row, int id) {
    StartUserCard(row, id);
}

void LeadersList::LogReply(std::string_view reply) {
    LogInfo("w.text={}", reply);
}

void ClanUsersList::StartRow(Object& row, int id) {
    StartUserCard(row, id);
}

void SearchList::StartRow(Object& row, int id) {
    StartUserCard(row, id);
}

void ClansList::StartRow(Object& row, int id) {
    if (const auto clan = row.Get<ClanRecord>()) clan->LoadRecord(id);
}

// The clan

void ClanRecord::OnCreate() {
    clanInfoURL = QorServer::Address(kClanInfoPath);
}

// custom_load is for a record whose id comes later through LoadRecord, as it does from ClansList;
// otherwise the id already in the field is asked for.
void ClanRecord::OnStart() {
    if (custom_load) return;
    clan_has_image = 0;
    mode = ClanRecordMode::LoadingInfo;
    StartRoutine(RequestInfo());
}

void ClanRecord::LoadRecord(int clanId) {
    clan_has_image = 0;
    id = clanId;
    mode = ClanRecordMode::LoadingInfo;
    StartRoutine(RequestInfo());
}

void ClanRecord::OnFrame() {
    if (mode == ClanRecordMode::LoadingError && lbClanName) {
        lbClanName->color = kErrorColor;
        lbClanName->SetText("ERROR");
    }
    if (mode != ClanRecordMode::GettingPicture) return;
    if (clan_has_image <= 0) {
        SetDefaultPicture();
    } else {
        // The mode changes before the routine starts, so the next frame does not begin a second
        // download.
        mode = ClanRecordMode::LoadingPictureById;
        StartRoutine(LoadPicture());
    }
}

Task ClanRecord::RequestInfo() {
    const std::string key = std::to_string(id);
    const HttpCall call = QorServer::Post(kClanInfoPath, {{"hash", ServiceSigning::Sign(key)}, {"id", key}});
    co_await call.Finished();
    const HttpOutcome& outcome = call.Outcome();
    const std::vector<std::string> fields = ServiceReplies::CommaList(outcome.body);
    if (fields.size() < 5) {
        LogInfo("clan {}: the reply has {} fields", id, fields.size());
        co_return;
    }
    clan_name = fields[0];
    clan_description = fields[1];
    // Fields 3 to 5 of the reply, in this order. The log counts from 1, so an unreadable
    // clan_has_image is reported as field 5.
    int* const numbers[] = {&clan_freeenter, &clan_admin, &clan_has_image};
    for (std::size_t field = 0; field < std::size(numbers); ++field) {
        const auto value = ServiceReplies::Integer(fields[field + 2]);
        if (!value) {
            LogInfo("clan {}: the reply does not read at field {}", id, field + 3);
            co_return;
        }
        *numbers[field] = *value;
    }
    if (outcome.failed) {
        mode = ClanRecordMode::LoadingError;
        co_return;
    }
    if (lbClanName) lbClanName->SetText(clan_name);
    if (lbClanDescription) lbClanDescription->SetText(clan_description);
    mode = ClanRecordMode::GettingPicture;
}

void ClanRecord::SetDefaultPicture() {
    mode = ClanRecordMode::LoadingPictureById;
    if (clanImage) clanImage->texture = NoClanPicture();
    Redraw();
    mode = ClanRecordMode::Loaded;
}

// Switches the picture's object off and on again after its texture was set; it ends active even if
// it was inactive before.
void ClanRecord::Redraw() {
    if (!clanImage) return;
    clanImage->Owner().SetActive(false);
    clanImage->Owner().SetActive(true);
}

Task ClanRecord::LoadPicture() {
    const std::string path = "/marvek/images/clanimage" + std::to_string(id) + ".png";
    const HttpCall call = QorServer::Download(path);
    co_await call.Finished();
    const Asset<Texture> picture = DecodePicture(call.Outcome(), path);
    if (picture && clanImage) clanImage->texture = picture;
    Redraw();
    mode = picture ? ClanRecordMode::Loaded : ClanRecordMode::LoadingError;
}

// None of the four lists adds a field of its own, so one description serves them all.
template <class List>
void DescribeList(Description<List>& type) {
    FIELDS(userRecSize, grid, recordTemplate, start, end, sbar, loading, end_of_list);
    METHODS(LoadList, OnScrollChange);
}

COMPONENT(LeadersList) {
    DescribeList(type);
}

COMPONENT(ClanUsersList) {
    DescribeList(type);
}

COMPONENT(SearchList) {
    DescribeList(type);
}

COMPONENT(ClansList) {
    DescribeList(type);
}

COMPONENT(ClanRecord) {
    FIELDS(id, lbClanName, clanImage, lbClanDescription, custom_load);
    METHODS(LoadRecord);
}

}  // namespace marvek
