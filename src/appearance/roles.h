#pragma once

#include <functional>
#include <optional>

#include "engine/core/color.h"
#include "engine/scene/object.h"

/// What a car's look and the paint shop need of the garage, the driver and an online room.
namespace marvek {

class Texture;

namespace LobbyUtils {
struct LicencePlateSetup;
}

/// The garage controller's side of the paint shop, on the object "garage".
struct PaintShopHost {
    std::string active_background_name;
    int manIndex = 0;               ///< into `U5C::mans`
    int led_controller_mode = 0;    ///< sent along when a room is joined
    Ref<Object> LedControllerMode;  ///< carries the `LEDControllerModeLabel`

protected:
    virtual ~PaintShopHost() = default;
};

/// On the car's child "Upgradable", whose children are the parts.
class TuningProgress {
public:
    /// 0..11
    virtual int Getlevel() const = 0;
    virtual int InstalledCount() const = 0;

protected:
    ~TuningProgress() = default;
};

/// On a tuning part's object.
class PricedPart {
public:
    virtual int PriceInStars() const = 0;

protected:
    ~PricedPart() = default;
};

/// What a window over the tuning page has to put away: on the object "garageUpgrades".
class TuningHotspots {
public:
    virtual void HideUpgradePoints() = 0;
    virtual void RestoreUpgradePoints() = 0;
    virtual void HideEtShPanels() = 0;

protected:
    ~TuningHotspots() = default;
};

/// The player's account with the web service, on the object "garage".
class RespectAccount {
public:
    struct Login {
        int id = 0;
        std::string username, password;
    };

    /// Empty unless the service has just made an account by itself.
    virtual std::optional<Login> JustRegistered() const = 0;

    /// Makes it the login in use.
    virtual void UseLogin(const Login& login) = 0;

    /// Calls `done` after a failure too.
    virtual void SetRespect(const Login& login, int respect, std::function<void()> done) = 0;
    virtual void ShowMyRating() = 0;

protected:
    ~RespectAccount() = default;
};

/// On the root of the driver's figure.
class CarDriver {
public:
    virtual Ref<Object> DrivenCar() const = 0;

protected:
    ~CarDriver() = default;
};

/// The outfit, on the driver's figure. Garments are hair, top, bottom, shoes, sunglasses, gloves and beard, from 0.
class Wardrobe {
public:
    virtual int GarmentCount(int garment) const = 0;
    virtual void UpdateGarment(int garment, int step) = 0;
    virtual void SaveParamsOffline() = 0;

    /// Also applies and saves the outfit.
    virtual void SetColor(std::string_view fieldName, const Color& color) = 0;

protected:
    ~Wardrobe() = default;
};

/// Tells the other players how a car looks. Only a car that a room has spawned has one, on its root beside `CarOwner`.
class LookPublisher {
public:
    virtual bool IsNetShadow() const = 0;

    /// `setter` is the name of the synchronised string, such as "paint_body_setup".
    virtual void PublishPaint(std::string_view setter, const std::string& json) = 0;
    virtual void PublishPlate(const LobbyUtils::LicencePlateSetup& setup) = 0;

protected:
    ~LookPublisher() = default;
};

/// Fetches other players' picture plates: on any one object.
class PlatePictureSource {
public:
    /// `done` gets null when there is no picture.
    virtual void DownloadPlatePicture(int playerId, std::string_view car,
                                      std::function<void(std::shared_ptr<Texture>)> done) = 0;

protected:
    ~PlatePictureSource() = default;
};

}  // namespace marvek
