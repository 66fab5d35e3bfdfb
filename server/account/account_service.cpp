/*
 * Answers the HTTP requests of the game's account service: accounts, pictures, leaders, rooms and
 * clans. Answer strips the query, sends a GET to the settings or a stored picture, and looks a
 * POST up in the Routes table. AnswerPost then parses the body, checks the signature the route
 * asks for and calls the route's handler, so a handler may count on its signed field being there.
 * Handlers that change an account first find it by its login, and data goes through the shared
 * Store while picture files lie under the pictures folder. Most refusals are still a 200 whose
 * text is "0" or a line of zeros; real error statuses are kept for a few cases.
 */
#include "account_service.h"

#include <algorithm>
#include <array>
#include <chrono>

#include <fmt/core.h>

#include "engine/core/digest.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/numbers.h"
#include "engine/core/text.h"
#include "fields.h"
#include "passwords.h"
#include "pictures.h"
#include "signing.h"

namespace marvek::account {

/// What the request's "hash" signs.
enum class SignedOver {
    Field,         ///< the text of one field, exactly as sent; so a signed request always has that field
    StartHash,     ///< the fixed word "starthash"
    Nothing,       ///< the prefix and the key alone
    MaxIdText,     ///< the fixed highest-id text, hashed by itself
    StartThenEnd,  ///< the texts of "start" and "end", one after the other
    // Signed lets such a request through without looking at its fields, so the handler's own login
    // check is what decides.
    Unsigned,
};

// How AnswerPost parses the body. Both kinds end up as a Multipart, a plain form simply having no
// files, so that handlers share one signature.
enum class BodyKind { Form, Multipart };

// One POST endpoint: how to read its body, what its hash must cover and which member function
// replies.
struct AccountService::Route {
    std::string_view path;
    BodyKind body;
    SignedOver signedOver;
    // Read by Signed for SignedOver::Field alone, and empty in the other routes. The handler may
    // dereference this field unchecked, because a request without it never gets past Signed.
    std::string_view keyField;
    Reply (AccountService::*answer)(const Multipart&);
};

namespace {

constexpr std::string_view kDone = "1";
constexpr std::string_view kRefused = "0";
// The place given for an id that names no account. It is a number like a real place, so the reply
// keeps its form.
constexpr std::string_view kUnknownPlace = "99999";
// Six zeros in the layout of GetUser's reply; a field added there needs one here too.
constexpr std::string_view kNoUser = "0|,|0|,|0|,|0|,|0|,|0";
// UserInfo's five fields for an unknown id: an empty name, then four zeros.
constexpr std::string_view kNoUserInfo = ",0,0,0,0";
constexpr std::string_view kNoUserImage = "0,0,0,0,0";

constexpr std::string_view kPicturesFolder = "pictures";
constexpr int kLeadersPage = 20;
constexpr int kMaxIdPage = 100;                                // the game asks for 8
// The id of an account is a 64-bit number of at most 19 digits, so 20 bytes beyond the longest
// name are enough.
constexpr std::size_t kMaxFileWordBytes = kMaxNameBytes + 20;  // a car name and an id
constexpr int kNewPasswordLength = 10;
constexpr int kMaxPort = 65535;
constexpr int kMaxRoomPlayers = 255;

/// The path words of the stored resources, by their "resource_type".
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kResourceKinds{{
    {"LicencePlateImage", "plates"},
    {"CarVinyl", "vinyls"},
    {"PlayerAvatar", "avatars"},
}};

// A 200 reply. Refusals use it as well, so a client has to read the body to tell success from
// failure.
Reply Text(std::string_view body) {
    return {200, std::string(body)};
}

Reply Status(int status) {
    return {status, {}};
}

// The reason goes to the log only; the client sees a plain "0" with status 200.
Reply Refuse(std::string_view path, std::string_view why) {
    LogWarning("Refused {}: {}", path, why);
    return Text(kRefused);
}

// Takes the pointer that Form::Find gives, so a missing field and an unreadable number both come
// out as nullopt and callers need one check.
std::optional<int> Integer(const std::string* text) {
    return text ? ParseInt(*text) : std::nullopt;
}

// Both bounds are included: with 1 and 65535, a port of "65535" passes and "0" does not.
std::optional<int> IntegerIn(const std::string* text, int low, int high) {
    const auto value = Integer(text);
    return value && *value >= low && *value <= high ? value : std::nullopt;
}

// Ids start at 1, so "0" and negative numbers are turned away here without a query to the store.
std::optional<Id> AccountId(const std::string* text) {
    const auto id = text ? ParseInt64(*text) : std::nullopt;
    return id && *id > 0 ? id : std::nullopt;
}

// Without a "?" find gives npos, and substr then keeps the whole target. The game's
// "/marvek/muser.php?" becomes "/marvek/muser.php", which is how the route table spells it.
std::string_view PathOf(std::string_view target) {
    return target.substr(0, target.find('?'));
}

// The separator goes before each id but the first, so 3, 8 and 15 give "3,8,15" and an empty list
// gives "".
std::string JoinIds(const std::vector<Id>& ids) {
    std::string text;
    for (const Id id : ids) text += fmt::format("{}{}", text.empty() ? "" : ",", id);
    return text;
}

int Flag(bool value) {
    return value ? 1 : 0;
}

/// A file name of the pictures folder that a request may name: letters, digits, "_" and "-", then its extension.
bool ValidPictureName(std::string_view name, std::string_view extension) {
    // Has to come before remove_suffix, whose behaviour is undefined when the suffix is longer
    // than the name. With the extension gone, FileWord sees no dot in a good name.
    if (!name.ends_with(extension)) return false;
    name.remove_suffix(extension.size());
    return FileWord(name, kMaxFileWordBytes);
}

// Built from the id and not the name, so the picture stays with the account when UpdateUser
// renames it. Account 42 has "userimage42.png".
std::string UserPictureName(Id id) {
    return fmt::format("userimage{}.png", id);
}

}  // namespace

std::filesystem::path PicturesFolder(const std::filesystem::path& dataFolder) {
    return dataFolder / kPicturesFolder;
}

// Only joins the parts and checks nothing: the caller must have validated the kind and name, as
// AnswerGet does, or have built them itself.
std::filesystem::path PictureFile(const std::filesystem::path& pictures, std::string_view kind, std::string_view name) {
    return pictures / kind / name;
}

// The table is built on the first call and lives until the program ends, so references to its
// routes stay valid. When a route's keyField or signedOver changes, look at its handler too:
// DeleteRoom, ReportRoom, GetRespect and UserImage dereference their key field without a check.
const std::vector<AccountService::Route>& AccountService::Routes() {
    static const std::vector<Route> routes{
        Route{"/marvek/userexists2.php", BodyKind::Form, SignedOver::Field, "username", &AccountService::UserExists},
        Route{"/marvek/adduser.php", BodyKind::Form, SignedOver::Field, "username", &AccountService::AddUser},
        Route{"/marvek/adduserauto.php", BodyKind::Form, SignedOver::Nothing, "", &AccountService::AddUserAuto},
        Route{"/marvek/muser.php", BodyKind::Form, SignedOver::Field, "username", &AccountService::GetUser},
        Route{"/marvek/updateuser.php", BodyKind::Form, SignedOver::Field, "username_old", &AccountService::UpdateUser},
        Route{"/marvek/delprofile.php", BodyKind::Form, SignedOver::Field, "username", &AccountService::DeleteProfile},
        Route{"/marvek/maxid.php", BodyKind::Form, SignedOver::MaxIdText, "", &AccountService::MaxId},
        Route{"/marvek/addimage.php", BodyKind::Multipart, SignedOver::Field, "username", &AccountService::AddImage},
        Route{"/marvek/getuserplace.php", BodyKind::Form, SignedOver::Field, "id", &AccountService::UserPlace},
        Route{"/marvek/display.php", BodyKind::Form, SignedOver::StartHash, "", &AccountService::Display},
        Route{"/marvek/rooms.php", BodyKind::Form, SignedOver::StartHash, "", &AccountService::RoomList},
        Route{"/marvek/addroom.php", BodyKind::Form, SignedOver::Field, "room_name", &AccountService::AddRoom},
        Route{"/marvek/delroom.php", BodyKind::Form, SignedOver::Field, "room_name", &AccountService::DeleteRoom},
        Route{"/marvek/roomreport.php", BodyKind::Form, SignedOver::Field, "room_name", &AccountService::ReportRoom},
        Route{"/marvek/checkplayer.php", BodyKind::Form, SignedOver::Field, "username", &AccountService::CheckPlayer},
        Route{"/marvek/setuserrespect.php", BodyKind::Form, SignedOver::Field, "passhash",
              &AccountService::SetRespectById},
        Route{"/marvek/setuserrespect2.php", BodyKind::Form, SignedOver::Field, "username",
              &AccountService::SetRespectByName},
        Route{"/marvek/setuseross.php", BodyKind::Form, SignedOver::Field, "passhash", &AccountService::SetOss},
        Route{"/marvek/getrespect.php", BodyKind::Form, SignedOver::Field, "username", &AccountService::GetRespect},
        Route{"/marvek/userinfo.php", BodyKind::Form, SignedOver::Field, "id", &AccountService::UserInfo},
        Route{"/marvek/userimage.php", BodyKind::Form, SignedOver::Field, "username", &AccountService::UserImage},
        Route{"/marvek/updatestatus.php", BodyKind::Form, SignedOver::Field, "username", &AccountService::UpdateStatus},
        Route{"/marvek/userslist.php", BodyKind::Form, SignedOver::StartThenEnd, "", &AccountService::UsersByRank},
        Route{"/marvek/searchusers.php", BodyKind::Form, SignedOver::StartThenEnd, "", &AccountService::UsersById},
        Route{"/marvek/clanusers.php", BodyKind::Form, SignedOver::StartThenEnd, "", &AccountService::ClanMembers},
        Route{"/marvek/clanslist.php", BodyKind::Form, SignedOver::StartThenEnd, "", &AccountService::ClanList},
        Route{"/marvek/claninfo.php", BodyKind::Form, SignedOver::Field, "id", &AccountService::ClanInfo},
        Route{"/users/uploadResource.php", BodyKind::Multipart, SignedOver::Unsigned, "",
              &AccountService::UploadResource},
    };
    return routes;
}

// An empty now means the system clock in whole seconds since the epoch. Passing a function lets
// the caller steer time, on which the age of rooms depends.
AccountService::AccountService(Store& store, ServiceSettings settings, std::filesystem::path dataFolder,
                               std::function<std::int64_t()> now)
    : store_(store),
      settings_(std::move(settings)),
      pictures_(account::PicturesFolder(dataFolder)),
      now_(now ? std::move(now) : [] {
          return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
              .count();
      }) {}

// The moment before which a room's last sign of life is too old. At time 1000 with a lifetime of
// 60 it is 940. It is worked out afresh for each request, and the store gets it with every room
// query that needs it.
std::int64_t AccountService::StaleBefore() const {
    return Now() - settings_.roomLifetime;
}

// The single way in. Handlers may throw: whatever derives from std::exception ends here as a 500,
// so one failed request does not take the service down.
Reply AccountService::Answer(const Request& request) {
    const std::string_view path = PathOf(request.target);
    try {
        if (request.method == "GET") return AnswerGet(path);
        if (request.method != "POST") return Status(405);
        // The match is exact and case-sensitive, on the path without its query.
        const auto route = std::ranges::find(Routes(), path, &Route::path);
        if (route == Routes().end()) return Status(404);
        return AnswerPost(*route, request);
    } catch (const std::exception& error) {
        // The path comes from the client, so its control characters are escaped before it reaches
        // the log.
        LogError("Failed to answer {}: {}", EscapeControls(path), error.what());
        // The exception may mean a lost database connection, so a new one is tried for the sake of
        // later requests. This request is not repeated and gets its 500 either way.
        if (!store_.Reconnect()) LogError("The database cannot be reached");
        return Status(500);
    }
}

// Serves the settings text and the stored pictures. "/marvek/plates/sedan42.webp" splits into the
// kind "plates" and the name "sedan42.webp". Whatever does not fit, down to a file that cannot be
// read, is a 404.
Reply AccountService::AnswerGet(std::string_view path) {
    if (path == "/marvek/settings") return Text(settings_.SettingsReply());
    constexpr std::string_view kRoot = "/marvek/";
    if (!path.starts_with(kRoot)) return Status(404);
    path.remove_prefix(kRoot.size());
    const std::size_t slash = path.find('/');
    if (slash == std::string_view::npos) return Status(404);
    // Only the first slash splits. A further one stays in the name, where ValidPictureName turns
    // it down, so a request cannot reach into other folders.
    const std::string_view kind = path.substr(0, slash), name = path.substr(slash + 1);
    // Each kind goes with one extension, the one its upload handler writes: PNG for cards, WebP
    // for the resources. The content type below relies on this pairing.
    const bool card = kind == kCardPictures && ValidPictureName(name, ".png");
    const bool resource =
        std::ranges::any_of(kResourceKinds, [&](const auto& entry) { return entry.second == kind; }) &&
        ValidPictureName(name, ".webp");
    if (!card && !resource) return Status(404);
    // Reads at most 64 MiB (64 << 20 is 67,108,864 bytes).
    const auto bytes = ReadBoundedFile(PictureFile(pictures_, kind, name), 64 << 20);
    if (!bytes) return Status(404);
    return {200, *bytes, card ? "image/png" : "image/webp"};
}

// The order matters: the signature covers parsed fields, so parsing comes first, and the handler
// runs only once the signature holds.
Reply AccountService::AnswerPost(const Route& route, const Request& request) {
    FormProblem problem;
    std::optional<Multipart> parsed;
    if (route.body == BodyKind::Form) {
        if (auto form = ReadForm(request.body, problem)) parsed = Multipart{std::move(*form), {}};
    } else if (const auto boundary = BoundaryOf(request.contentType)) {
        parsed = ReadMultipart(request.body, *boundary, problem);
    } else {
        problem.what = "not a multipart form";
    }
    if (!parsed) {
        LogWarning("Refused {}: {}", route.path, problem.what);
        // The unsigned route is the picture upload, whose client takes anything but an error
        // status as final. The other routes answer in the game's "0" form.
        return route.signedOver == SignedOver::Unsigned ? Status(400) : Text(kRefused);
    }
    if (!Signed(route, parsed->fields)) {
        LogWarning("Refused {}: a wrong signature", route.path);
        return Status(403);
    }
    // The handler is a pointer to a member function, hence the call through this.
    return (this->*route.answer)(*parsed);
}

// Recomputes the signature from the fields as received and compares it with "hash". A missing hash
// or a missing signed field makes the result false.
bool AccountService::Signed(const Route& route, const Form& fields) const {
    const std::string* hash = fields.Find("hash");
    const auto field = [&](std::string_view name) { return fields.Find(name); };
    switch (route.signedOver) {
        case SignedOver::Unsigned:
            return true;
        case SignedOver::MaxIdText:
            return hash && *hash == MaxIdSignature(settings_);
        case SignedOver::Nothing:
            return hash && *hash == Signature(settings_, "");
        case SignedOver::StartHash:
            return hash && *hash == Signature(settings_, "starthash");
        case SignedOver::Field:
            return hash && field(route.keyField) && *hash == Signature(settings_, *field(route.keyField));
        case SignedOver::StartThenEnd:
            return hash && field("start") && field("end") &&
                   *hash == Signature(settings_, *field("start") + *field("end"));
    }
    return false;
}

// Finds the account that a name and passhash log in to, or nothing. The result does not say which
// of the two was wrong, and a banned account is still returned, so handlers that must keep banned
// players out test that themselves.
std::optional<Account> AccountService::Authorised(const std::string* name, const std::string* passhash) {
    if (!ValidUserName(name) || !ValidPasshash(passhash)) return {};
    auto account = store_.FindAccount(*name);
    // verified_ remembers passhashes that it has already checked, which spares a player's later
    // requests the slow Argon2id run.
    if (!account || !verified_.Verify(*account, *passhash)) return {};
    return account;
}

// The same login for the endpoints that send an id in place of a name; the two must be kept alike.
std::optional<Account> AccountService::AuthorisedById(const std::string* id, const std::string* passhash) {
    const auto key = AccountId(id);
    if (!key || !ValidPasshash(passhash)) return {};
    auto account = store_.FindAccount(*key);
    if (!account || !verified_.Verify(*account, *passhash)) return {};
    return account;
}

Reply AccountService::UserExists(const Multipart& request) {
    const std::string* name = request.fields.Find("username");
    return Text(name && store_.FindAccount(*name) ? "1" : "0");
}

Reply AccountService::AddUser(const Multipart& request) {
    const std::string* name = request.fields.Find("username");
    const std::string* passhash = request.fields.Find("passhash");
    if (!ValidUserName(name) || !ValidPasshash(passhash)) return Refuse("adduser", "a bad name or passhash");
    // Spares the costly password hash when the name is already taken. AddAccount still has the
    // last word, and its failure also gives "0".
    if (store_.FindAccount(*name)) return Text(kRefused);
    return Text(store_.AddAccount(*name, HashPasshash(*passhash)) ? kDone : kRefused);
}

// Makes an account without any input: the store picks the name and the service the password. The
// reply is the one place where the password appears in the clear, as only a hash is stored.
Reply AccountService::AddUserAuto(const Multipart&) {
    const std::string password = NewPassword(kNewPasswordLength);
    // The MD5 text is hashed, not the password itself, because that text is what clients later
    // send as their passhash.
    const Account account = store_.AddNumberedAccount(HashPasshash(Crypto::Md5Hex(password)));
    return Text(fmt::format("{},{},{}", account.name, password, account.id));
}

// Six fields in a fixed order that the game splits on "|,|". Account 7 with a picture, status 0,
// not banned, respect 120 and oss 3 reads "7|,|1|,|0|,|0|,|120|,|3".
Reply AccountService::GetUser(const Multipart& request) {
    const auto account = Authorised(request.fields.Find("username"), request.fields.Find("passhash"));
    if (!account) return Text(kNoUser);
    return Text(fmt::format("{}|,|{}|,|{}|,|{}|,|{}|,|{}", account->id, Flag(account->hasImage), account->status,
                            Flag(account->banned), account->respect, account->oss));
}

// Sets name and passhash together, so a player who changes just one sends the other again as its
// new value. The old pair is the login, and the account keeps its id.
Reply AccountService::UpdateUser(const Multipart& request) {
    const auto account = Authorised(request.fields.Find("username_old"), request.fields.Find("passhash_old"));
    const std::string* newName = request.fields.Find("username_new");
    const std::string* newPasshash = request.fields.Find("passhash_new");
    if (!account || account->banned) return Refuse("updateuser", "no such account, or a banned one");
    if (!ValidUserName(newName) || !ValidPasshash(newPasshash))
        return Refuse("updateuser", "a bad new name or passhash");
    return Text(store_.ChangeAccount(account->id, *newName, HashPasshash(*newPasshash)) ? kDone : kRefused);
}

Reply AccountService::DeleteProfile(const Multipart& request) {
    const auto account = Authorised(request.fields.Find("username"), request.fields.Find("passhash"));
    if (!account || account->banned) return Refuse("delprofile", "no such account, or a banned one");
    // The file list is gathered while the account still exists, since FilesOf looks it up by
    // account. The card picture is added by hand because AddImage does not register it with
    // ClaimFile.
    std::vector<std::filesystem::path> files{PictureFile(pictures_, kCardPictures, UserPictureName(account->id))};
    for (const std::string& file : store_.FilesOf(account->id)) files.push_back(pictures_ / file);
    store_.RemoveAccount(account->id);
    std::error_code ignored;
    // The account is gone by now, so a file that is missing or cannot be removed must not turn the
    // reply into a failure.
    for (const auto& file : files) std::filesystem::remove(file, ignored);
    return Text(kDone);
}

Reply AccountService::MaxId(const Multipart&) {
    return Text(fmt::format("{}", store_.MaxAccountId()));
}

Reply AccountService::AddImage(const Multipart& request) {
    const auto account = Authorised(request.fields.Find("username"), request.fields.Find("passhash"));
    if (!account || account->banned) return Refuse("addimage", "no such account, or a banned one");
    const FilePart* file = request.FindFile("fileUpload");
    // The upload is decoded and later encoded anew, so what lands on disk is the service's own PNG
    // and not the bytes received.
    const auto picture = file ? DecodePng(file->bytes) : std::nullopt;
    if (!picture) return Refuse("addimage", "no PNG picture");
    StorePictureFile(PictureFile(pictures_, kCardPictures, UserPictureName(account->id)), EncodePng(*picture));
    // Set only after the file is written: if writing throws, the account does not claim a picture
    // that is not there.
    store_.SetHasImage(account->id, true);
    return Text(kDone);
}

// Text that is not a number is refused with "0", while a number without an account gives the
// unknown place.
Reply AccountService::UserPlace(const Multipart& request) {
    const std::string* text = request.fields.Find("id");
    if (!text || !ParseInt64(*text)) return Refuse("getuserplace", "a bad id");
    // Any other number names no account, such as the 0 of a card that has none.
    const auto id = AccountId(text);
    const auto account = id ? store_.FindAccount(*id) : std::nullopt;
    return Text(account ? fmt::format("{}", store_.PlaceOf(*account)) : std::string(kUnknownPlace));
}

// One page of at most 20 leaders, "start" being how many to skip. An empty page gives an empty
// text.
Reply AccountService::Display(const Multipart& request) {
    const auto start = IntegerIn(request.fields.Find("start"), 0, std::numeric_limits<int>::max());
    if (!start) return Refuse("display", "a bad start");
    std::string text;
    // Counts in 64 bits so that the increments below cannot overflow from the largest start. It is
    // raised before use: with a start of 20 the first row shows place 21.
    std::int64_t place = *start;
    for (const Leader& leader : store_.Leaders(*start, kLeadersPage)) {
        text += fmt::format("{}|||{}|||{}|||{}|||{}&&&", ++place, leader.name, leader.respect, leader.status,
                            leader.hasImage ? leader.id : 0);
    }
    return Text(text);
}

Reply AccountService::RoomList(const Multipart&) {
    std::string text;
    for (const Room& room : store_.Rooms(StaleBefore())) {
        text += fmt::format("{}|||{}|||{}|||{}|||{}|||{}|||{}|||{}|||{}&&&", room.id, room.address, room.port,
                            room.name, room.players, room.maxPlayers, room.map, room.password, room.version);
    }
    return Text(text);
}

// Registers a room with one player in it. The dereferences that fill the Room rely on the checks
// above them having returned for a missing field.
Reply AccountService::AddRoom(const Multipart& request) {
    const Form& fields = request.fields;
    const auto port = IntegerIn(fields.Find("port"), 1, kMaxPort);
    const auto maxPlayers = IntegerIn(fields.Find("max_players"), 0, kMaxRoomPlayers);
    const auto map = Integer(fields.Find("map")), version = Integer(fields.Find("version"));
    if (!ValidRoomText(fields.Find("room_name"), false) || !ValidRoomText(fields.Find("address"), false) ||
        !ValidRoomText(fields.Find("pass"), true) || !port || !maxPlayers || !map || !version)
        return Refuse("addroom", "a bad field");
    const Room room{0,    *fields.Find("address"), *port,   *fields.Find("room_name"), 1, *maxPlayers,
                    *map, *fields.Find("pass"),    *version};
    return Text(store_.AddRoom(room, Now(), StaleBefore()) ? kDone : kRefused);
}

// Answers "1" whether or not there was such a room, so repeating the request does no harm. The
// signature check guarantees that room_name is present.
Reply AccountService::DeleteRoom(const Multipart& request) {
    store_.RemoveRoom(*request.fields.Find("room_name"));
    return Text(kDone);
}

// Brings a room's player count and last sign of life up to date. Only the name, address, port and
// players are filled in; the rest of the Room keeps its defaults.
Reply AccountService::ReportRoom(const Multipart& request) {
    const Form& fields = request.fields;
    const auto port = IntegerIn(fields.Find("port"), 1, kMaxPort);
    const auto players = IntegerIn(fields.Find("players"), 0, kMaxRoomPlayers);
    if (!ValidRoomText(fields.Find("address"), false) || !port || !players) return Refuse("roomreport", "a bad field");
    Room room;
    room.name = *fields.Find("room_name");
    room.address = *fields.Find("address");
    room.port = *port;
    room.players = *players;
    return Text(store_.ReportRoom(room, Now(), StaleBefore()) ? kDone : kRefused);
}

// Confirms that a login and an id belong to the same account that is not banned. A valid login
// with another account's id gives "0".
Reply AccountService::CheckPlayer(const Multipart& request) {
    const auto account = Authorised(request.fields.Find("username"), request.fields.Find("passhash"));
    const auto id = AccountId(request.fields.Find("id"));
    return Text(account && id && account->id == *id && !account->banned ? kDone : kRefused);
}

Reply AccountService::SetRespectById(const Multipart& request) {
    return SetRespectOf(AuthorisedById(request.fields.Find("id"), request.fields.Find("passhash")), request,
                        "setuserrespect");
}

Reply AccountService::SetRespectByName(const Multipart& request) {
    return SetRespectOf(Authorised(request.fields.Find("username"), request.fields.Find("passhash")), request,
                        "setuserrespect2");
}

// The shared end of both respect endpoints, which differ only in how they find the account. The
// endpoint's name serves the log.
Reply AccountService::SetRespectOf(const std::optional<Account>& account, const Multipart& request,
                                   std::string_view endpoint) {
    const auto respect = Integer(request.fields.Find("respect"));
    if (!account || account->banned || !respect) return Refuse(endpoint, "no account, a banned one or a bad respect");
    store_.SetRespect(account->id, *respect);
    return Text(kDone);
}

Reply AccountService::SetOss(const Multipart& request) {
    const auto account = AuthorisedById(request.fields.Find("id"), request.fields.Find("passhash"));
    const auto oss = Integer(request.fields.Find("oss"));
    if (!account || account->banned || !oss) return Refuse("setuseross", "no account, a banned one or a bad value");
    store_.SetOss(account->id, *oss);
    return Text(kDone);
}

// An unknown name gives 0, just like an account without respect.
Reply AccountService::GetRespect(const Multipart& request) {
    const auto account = store_.FindAccount(*request.fields.Find("username"));
    return Text(fmt::format("{}", account ? account->respect : 0));
}

Reply AccountService::UserInfo(const Multipart& request) {
    const auto id = AccountId(request.fields.Find("id"));
    const auto account = id ? store_.FindAccount(*id) : std::nullopt;
    if (!account) return Text(kNoUserInfo);
    return Text(fmt::format("{},{},{},{},{}", account->name, Flag(account->banned), Flag(account->hasImage),
                            account->status, account->respect));
}

// The id appears twice: first as the picture to fetch, or 0 without one, and third as it is.
// Account 42 without a picture starts with 0 and still has 42 in third place.
Reply AccountService::UserImage(const Multipart& request) {
    const auto account = store_.FindAccount(*request.fields.Find("username"));
    if (!account) return Text(kNoUserImage);
    return Text(fmt::format("{},{},{},{},{}", account->hasImage ? account->id : 0, account->status, account->id,
                            Flag(account->banned), account->respect));
}

// An account of level 3 may choose 0 to 3. Having stepped down to 0 it counts as no staff, and its
// next request is refused.
Reply AccountService::UpdateStatus(const Multipart& request) {
    const auto account = Authorised(request.fields.Find("username"), request.fields.Find("passhash"));
    if (!account || account->banned || account->status <= 0) return Refuse("updatestatus", "not a staff account");
    // Staff may step down, never up: a higher level is the operators' to give.
    const auto status = IntegerIn(request.fields.Find("new_status"), 0, account->status);
    if (!status) return Refuse("updatestatus", "a bad status");
    store_.SetStatus(account->id, *status);
    return Text(kDone);
}

// The shared body of four list endpoints; page points to the Store query that tells them apart.
// The range leaves out its end: start 20 and end 28 ask for 8 ids after skipping 20.
Reply AccountService::IdPage(const Multipart& request, std::vector<Id> (Store::*page)(std::int64_t, int)) {
    const auto start = IntegerIn(request.fields.Find("start"), 0, std::numeric_limits<int>::max());
    const auto end = start ? IntegerIn(request.fields.Find("end"), *start, *start + kMaxIdPage) : std::nullopt;
    if (!start || !end) return Refuse("a list", "a bad range");
    // An empty range is valid and gives an empty list without a query.
    if (*end == *start) return Text("");
    return Text(JoinIds((store_.*page)(*start, *end - *start)));
}

Reply AccountService::UsersByRank(const Multipart& request) {
    return IdPage(request, &Store::AccountsByRank);
}

Reply AccountService::UsersById(const Multipart& request) {
    return IdPage(request, &Store::AccountsById);
}

Reply AccountService::ClanMembers(const Multipart& request) {
    return IdPage(request, &Store::FirstClanMembers);
}

Reply AccountService::ClanList(const Multipart& request) {
    return IdPage(request, &Store::Clans);
}

// Unlike the user lookups, which answer with a line of zeros, an unknown clan is a 404.
Reply AccountService::ClanInfo(const Multipart& request) {
    const auto id = AccountId(request.fields.Find("id"));
    const auto clan = id ? store_.FindClan(*id) : std::nullopt;
    if (!clan) return Status(404);
    return Text(fmt::format("{},{},{},{},{}", clan->name, clan->description, clan->freeEntry, clan->admin,
                            Flag(clan->hasImage)));
}

// Stores a plate, vinyl or avatar. The route is unsigned, so the login comes first, before a
// picture is decoded for anyone.
Reply AccountService::UploadResource(const Multipart& request) {
    const auto account = Authorised(request.fields.Find("username"), request.fields.Find("passhash"));
    // Anything but an error status would make the game drop the picture from its queue for good.
    if (!account || account->banned) {
        LogWarning("Refused uploadResource: no such account, or a banned one");
        return Status(403);
    }
    const std::string* car = request.fields.Find("car");
    const std::string* type = request.fields.Find("resource_type");
    const auto kind =
        std::ranges::find_if(kResourceKinds, [&](const auto& entry) { return type && entry.first == *type; });
    const FilePart* file = request.FindFile("fileUpload");
    const auto picture = file ? DecodePng(file->bytes) : std::nullopt;
    if (!ValidCarName(car) || kind == kResourceKinds.end() || !picture) {
        LogWarning("Refused uploadResource: a bad car, resource type or picture");
        return Status(400);
    }
    // Car "sedan" of account 42 gives "sedan42.webp", stored as "plates/sedan42.webp". That
    // relative path is also what DeleteProfile joins to the pictures folder.
    const std::string name = fmt::format("{}{}.webp", *car, account->id);
    const std::string stored = fmt::format("{}/{}", kind->second, name);
    // The claim comes before the write, so a file that belongs to another account is not
    // overwritten. With no separator in the name, "gt1" with id 2 and "gt" with id 12 would both
    // give "gt12.webp".
    if (!store_.ClaimFile(stored, account->id)) {
        LogWarning("Refused uploadResource: the file is another account's");
        return Status(403);
    }
    StorePictureFile(PictureFile(pictures_, kind->second, name), EncodeWebp(*picture));
    return Text(kDone);
}

}  // namespace marvek::account
