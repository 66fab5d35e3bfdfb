#include "webservice/local_user_r.h"

#include <algorithm>
#include <climits>

#include "engine/scene/scene.h"
#include "engine/store/store.h"
#include "webservice/service_settings.h"

namespace marvek::LocalUserR {
namespace {

constexpr std::string_view kBalanceKey = "offline_stars";

}  // namespace

int GetR() {
    return ProtectedStore().GetInt(kBalanceKey, tester_bonus());
}

void UpdateR(int d) {
    const std::int64_t balance = std::int64_t{GetR()} + d;
    ProtectedStore().SetInt(kBalanceKey, static_cast<int>(std::clamp<std::int64_t>(balance, INT_MIN, INT_MAX)));
}

void Fish() {
    ProtectedStore().SetInt(kBalanceKey, 0);
}

int tester_bonus() {
    const auto service = FindRole<ServiceSettings>("WebService");
    return service ? service->TesterBonus() : 0;
}

double Dd(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    constexpr sys_days kEpoch = 2020y / January / 1;
    return static_cast<double>(floor<seconds>(time - kEpoch).count());
}

}  // namespace marvek::LocalUserR
