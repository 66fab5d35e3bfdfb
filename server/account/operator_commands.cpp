/*
 * Defines the operator's subcommands and runs the chosen one. The constructor binds each option to
 * a member, so parsing the command line writes straight into this object, which must stay in place
 * until then. After that `Chosen` tells whether a subcommand was given and `Run` carries it out.
 * On success a command prints the id of the clan or account it worked on and returns 0; a refusal
 * is logged and returns 1.
 */
#include "operator_commands.h"

#include <iostream>

#include <fmt/core.h>

#include "account_service.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "fields.h"
#include "pictures.h"

namespace marvek::account {
namespace {

constexpr std::size_t kMaxPictureFileBytes = 16 << 20;

/// The account named `user`, by name or by its id.
std::optional<Account> FindUser(Store& store, const std::string& user) {
    // The name goes first, so an account named `42` is found before the one with id 42.
    if (auto account = store.FindAccount(user)) return account;
    // Up to 18 digits always fit a signed 64-bit number, so `std::stoll` cannot throw here; an
    // empty text is kept from it as well.
    if (!user.empty() && user.find_first_not_of("0123456789") == std::string::npos && user.size() < 19)
        return store.FindAccount(std::stoll(user));
    return {};
}

int Refuse(std::string_view why) {
    LogError("marvek-service: {}", why);
    return 1;
}

}  // namespace

OperatorCommands::OperatorCommands(CLI::App& commandLine) {
    addClan_ = commandLine.add_subcommand("add-clan", "Add a clan and print its id");
    addClan_->add_option("--name", clanName_, "Not empty; no \",\", \"|\" or \"&&&\"")->required();
    addClan_->add_option("--description", description_, "Shown on the clan's card; no \",\"");
    addClan_->add_option("--free-entry", freeEntry_, "1 when anyone may join")->capture_default_str();
    addClan_->add_option("--admin", admin_, "The name or id of the account that leads it");
    addClan_->add_option("--picture", picture_, "A PNG file for the clan's card");

    addMember_ = commandLine.add_subcommand("add-member", "Make an account a member of a clan");
    addMember_->add_option("--clan", clan_, "The clan's id")->required();
    addMember_->add_option("--user", user_, "The account's name or id")->required();

    setStaff_ = commandLine.add_subcommand("set-staff", "Give an account a staff level, or 0 to take it away");
    setStaff_->add_option("--user", user_, "The account's name or id")->required();
    setStaff_->add_option("--status", status_, "The level, 0 to 3")->check(CLI::Range(0, 3))->capture_default_str();

    ban_ = commandLine.add_subcommand("ban", "Ban an account, whose writes are then refused");
    ban_->add_option("--user", user_, "The account's name or id")->required();
    ban_->add_flag("--lift", lift_, "Lift the ban instead");
}

bool OperatorCommands::Chosen() const {
    return addClan_->parsed() || addMember_->parsed() || setStaff_->parsed() || ban_->parsed();
}

// Call it only when `Chosen` is true: with no subcommand parsed it would fall through to `Ban`.
int OperatorCommands::Run(Store& store, const std::filesystem::path& dataFolder) const {
    if (addClan_->parsed()) return AddClan(store, dataFolder);
    if (addMember_->parsed()) return AddMember(store);
    if (setStaff_->parsed()) return SetStaff(store);
    return Ban(store);
}

int OperatorCommands::AddClan(Store& store, const std::filesystem::path& dataFolder) const {
    // The clan card's reply separates its fields by ",".
    if (!ValidUserName(clanName_) || description_.find(',') != std::string::npos || description_.size() > 4 << 10)
        return Refuse("a clan name must be a valid name and a description must hold no \",\"");
    Clan clan{0, clanName_, description_, freeEntry_, 0, !picture_.empty()};
    if (!admin_.empty()) {
        const auto admin = FindUser(store, admin_);
        if (!admin) return Refuse("no such admin account");
        clan.admin = admin->id;
    }
    std::optional<Picture> picture;
    if (!picture_.empty()) {
        // When `ReadBoundedFile` gives no value, the empty text lacks the PNG signature, so
        // `DecodePng` refuses it and one message covers both cases.
        picture = DecodePng(ReadBoundedFile(picture_, kMaxPictureFileBytes).value_or(""));
        if (!picture) return Refuse("the clan's picture is no PNG that the service takes");
    }
    clan.id = store.AddClan(clan);
    // The file's name needs the id that the store just gave, for example `clanimage7.png` for clan
    // 7. The picture is encoded anew from the decoded pixels, not copied from the operator's file.
    if (picture)
        StorePictureFile(
            PictureFile(PicturesFolder(dataFolder), kCardPictures, fmt::format("clanimage{}.png", clan.id)),
            EncodePng(*picture));
    std::cout << clan.id << std::endl;
    return 0;
}

int OperatorCommands::AddMember(Store& store) const {
    const auto account = FindUser(store, user_);
    if (!account || !store.AddMember(clan_, account->id)) return Refuse("no such clan or account");
    std::cout << account->id << std::endl;
    return 0;
}

int OperatorCommands::SetStaff(Store& store) const {
    const auto account = FindUser(store, user_);
    if (!account) return Refuse("no such account");
    store.SetStatus(account->id, status_);
    std::cout << account->id << std::endl;
    return 0;
}

int OperatorCommands::Ban(Store& store) const {
    const auto account = FindUser(store, user_);
    if (!account) return Refuse("no such account");
    // Without `--lift` this sets the ban; with it, this clears the ban.
    store.SetBanned(account->id, !lift_);
    std::cout << account->id << std::endl;
    return 0;
}

}  // namespace marvek::account
