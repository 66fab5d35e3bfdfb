#pragma once

#include <string>
#include <string_view>

/// The roles of the objects that any scene may or may not hold.
namespace marvek {

class Object;

/// On "QorDebug": the log that the console can show.
class MemoryLog {
public:
    virtual void AddLine(std::string_view line) = 0;

    /// The lines joined with "\n".
    virtual std::string GetLines() const = 0;

protected:
    ~MemoryLog() = default;
};

/// On "MarvekEffects".
class ReflectionSource {
public:
    virtual void RefreshReflectionsAround(Object& car) = 0;

protected:
    ~ReflectionSource() = default;
};

/// On "MarvekNetworkManager".
class NetworkHost {
public:
    virtual bool IsServerOnly() const = 0;

protected:
    ~NetworkHost() = default;
};

/// On "garage" and "factory": the controller of a scene in which the car is shown and not driven.
class Showroom {
public:
    virtual ~Showroom() = default;
};

}  // namespace marvek
