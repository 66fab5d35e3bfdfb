/*
 * Gives each garage page a fixed number, by which GaragePages tells which page is up.
 */
#pragma once

namespace marvek {

/// The pages of the garage.
enum class GarageMode {
    Undefined = 0,
    Menu = 1,
    Options = 2,
    Info = 3,
    CarSelect = 4,
    Console = 5,
    SelectOtherCarM5 = 6,
    SelectOtherCarWTCC = 7,
    SelectOtherCarBeInFuture = 8,
    testPilot = 9,
    Online = 10,
    OnlineAccountSettings = 11,
    OnlineAccountCreate = 12,
    login = 13,
    OnlineClansMenu = 14,
    OnlineClanCreate = 15,
    OnlineClanSettings = 16,
    OnlineCheckHasClan = 17,
    OnlineClansTop = 18,
    OnlineLeaders = 19,
    OnlineChat = 20,
    OnlineClanControl = 21,
    OnlineServers = 22,
    OnlineCreateRoom = 23,
    OnlineRoomLobby = 24,
    EnterLockedRoom = 25,
    VersionInfo = 26,
    FactoryControlAware = 27,
    FirstControlSetup = 28,
    PersonalData = 29,
    DeletePersonalDataQuestion = 30,
    SelectOtherCarBuy = 31,
    AdsStarsAward = 32,
    ModalMessage = 33,
    // The numbers are set by hand and skip 34 and 38, so not every value up to the last one names
    // a page. A new page needs a number that no other page has.
    Bonuses = 35,
    CarPaint = 36,
    CarSettings = 37,
    OnlineGame = 39,
    CrossPromo = 40,
    LicPlates = 41,
};

}  // namespace marvek
