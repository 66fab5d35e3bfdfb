#pragma once

namespace marvek {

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
