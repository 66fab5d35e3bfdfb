/*
 * Turns one room's events into form posts to the account service and holds each call until Update
 * finds it done. The callbacks run inside Update, on the thread that calls it, so without regular
 * calls no answer arrives and no timed report goes out. `listed_` says whether the room wants to
 * be in the list, not whether the service has agreed.
 */
#include "service_accounts.h"

#include "engine/core/digest.h"
#include "engine/core/log.h"

namespace marvek::room {

// The body must be exactly "1": a failed call, "0" or an empty body all count as no.
bool Accepted(const HttpOutcome& outcome) {
    return !outcome.failed && outcome.body == "1";
}

ServiceAccounts::ServiceAccounts(Http& http, ServiceLink link, ListedRoom room)
    : http_(http), link_(std::move(link)), room_(std::move(room)) {}

void ServiceAccounts::Post(std::string path, std::vector<HttpField> fields,
                           std::function<void(const HttpOutcome&)> done) {
    calls_.push_back({http_.Send(HttpRequest::Form(link_.url + path, std::move(fields))), std::move(done)});
}

void ServiceAccounts::CheckPlayer(int id, const std::string& nick, const std::string& password,
                                  std::function<void(bool accepted)> done) {
    // The service is given the passhash, as the game gives it, and the password itself goes nowhere.
    Post("/marvek/checkplayer.php?",
         {{"username", nick},
          {"passhash", Crypto::Md5Hex(password)},
          {"id", std::to_string(id)},
          {"hash", link_.Sign(nick)}},
         [this, id, done = std::move(done)](const HttpOutcome& outcome) {
             // A service that cannot be reached refuses the player, and `done` is still called, so
             // the caller is not left waiting.
             if (outcome.failed) LogWarning("room {}: cannot check player {}: {}", room_.name, id, outcome.error);
             done(Accepted(outcome));
         });
}

// The count is kept while the room is unlisted too, so that the first report after AddRoom carries
// it.
void ServiceAccounts::ReportPlayers(int players) {
    players_ = players;
    if (listed_) Report();
}

void ServiceAccounts::AddRoom(std::uint16_t port) {
    port_ = port;
    listed_ = true;
    Post("/marvek/addroom.php?",
         {{"address", room_.address},
          {"port", std::to_string(port_)},
          {"room_name", room_.name},
          {"max_players", std::to_string(room_.maxPlayers)},
          {"map", std::to_string(room_.map)},
          {"pass", room_.password},
          {"hash", link_.Sign(room_.name)},
          {"version", std::to_string(room_.version)}},
         [this](const HttpOutcome& outcome) {
             // `listed_` stays true after a refusal, so the timed reports go on, and an answer of
             // "0" to one of them asks for the listing again.
             if (!Accepted(outcome)) {
                 LogWarning("room {}: the account service does not list it: {}", room_.name,
                            outcome.failed ? outcome.error : "refused");
                 return;
             }
             LogInfo("room {}: listed by the account service", room_.name);
             // A new room is listed with one player.
             if (listed_) Report();
         });
    nextReport_ = now_ + kReportInterval;
}

void ServiceAccounts::Report() {
    // Every report restarts the interval: one sent at 14 s because a player joined moves the next
    // timed one to 24 s.
    nextReport_ = now_ + kReportInterval;
    Post("/marvek/roomreport.php?",
         {{"address", room_.address},
          {"port", std::to_string(port_)},
          {"room_name", room_.name},
          {"players", std::to_string(players_)},
          {"hash", link_.Sign(room_.name)}},
         [this](const HttpOutcome& outcome) {
             // The service forgets a room that it has not heard of for a while; the room joins the list again.
             if (!outcome.failed && outcome.body == "0" && listed_) AddRoom(port_);
         });
}

void ServiceAccounts::RemoveRoom() {
    if (!listed_) return;
    // Cleared before the request, so that a late answer to an earlier report cannot list the room
    // again.
    listed_ = false;
    // Has no callback, yet stays in `calls_` until it is done, so Waiting covers it.
    Post("/marvek/delroom.php?", {{"room_name", room_.name}, {"hash", link_.Sign(room_.name)}});
}

void ServiceAccounts::Update(double now) {
    now_ = now;
    // An answer may post another request, so the finished ones are taken out first.
    std::vector<Call> finished;
    for (auto call = calls_.begin(); call != calls_.end();) {
        if (!call->call.Done()) {
            ++call;
            continue;
        }
        finished.push_back(std::move(*call));
        call = calls_.erase(call);
    }
    for (Call& call : finished) {
        if (call.done) call.done(call.call.Outcome());
    }
    // Comes after the answers, as one of them may just have reported and moved `nextReport_` on.
    if (listed_ && now_ >= nextReport_) Report();
}

}  // namespace marvek::room
