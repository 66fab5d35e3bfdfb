#pragma once

namespace marvek {

/// The longest side of a picture that the service hands out (it keeps none larger); a download that claims more is
/// refused before it is decoded, so that a damaged or hostile reply cannot make the game take a quarter of a gigabyte.
inline constexpr int kLargestServicePicture = 2048;  ///< px

/// The settings that the web service hands out, on the object "WebService".
class ServiceSettings {
public:
    virtual void RequestActiveSettings() = 0;

    /// The stars that a new player begins with; 0 until the settings have arrived.
    virtual int TesterBonus() const = 0;

protected:
    ~ServiceSettings() = default;
};

/// How the last change of the player's stars went, on the same object.
struct RespectReceipt {
    int respect_updated = 0;  ///< 1 when the service took it

protected:
    virtual ~RespectReceipt() = default;
};

}  // namespace marvek
