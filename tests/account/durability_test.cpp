#include <atomic>
#include <chrono>
#include <mutex>
#include <random>
#include <thread>

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <soci/soci.h>
#include <soci/sqlite3/soci-sqlite3.h>

#include "service_fixture.h"
#include "store.h"

namespace marvek::account {
namespace {

constexpr int kKills = 100;
constexpr int kWriters = 4;
constexpr int kShortestLoad = 20;  // ms before the kill
constexpr int kLongestLoad = 250;  // ms
constexpr int kFirstAnswerSeconds = 10;

/// What the service said yes to before it died.
struct Answered {
    std::mutex mutex;
    std::vector<std::string> accounts;
    std::vector<std::pair<std::string, int>> respects;  ///< the last answered value of each account
};

class DurabilityTest : public ServiceTest {
protected:
    /// One writer: adds accounts and sets their respect, one request after the other, until the service is gone.
    void Write(int cycle, int writer, Answered& answered) const {
        try {
            for (int index = 0;; ++index) {
                const std::string name = fmt::format("K{}_{}_{}", cycle, writer, index);
                if (AddUserQuietly(name) != "1") return;
                {
                    const std::lock_guard lock(answered.mutex);
                    answered.accounts.push_back(name);
                }
                if (SetRespect(name, "durable", index + 1) != "1") return;
                const std::lock_guard lock(answered.mutex);
                answered.respects.emplace_back(name, index + 1);
            }
        } catch (const std::exception&) {
            // The service died under the request; that one was not answered.
        }
    }

    static std::size_t AnsweredAccounts(Answered& answered) {
        const std::lock_guard lock(answered.mutex);
        return answered.accounts.size();
    }

    std::string AddUserQuietly(const std::string& name) const {
        return client_
            ->PostForm("/marvek/adduser.php?",
                       {{"username", name}, {"hash", Sign(name)}, {"passhash", Passhash("durable")}, {"hasimage", "0"}})
            .body;
    }

    void ExpectAllThere(const Answered& answered) const {
        {
            soci::session sql(*soci::factory_sqlite3(), fmt::format("db=\"{}\"", (data_ / "accounts.sqlite").string()));
            std::string check;
            sql << "PRAGMA integrity_check", soci::into(check);
            EXPECT_EQ(check, "ok");
        }
        const auto store = Store::Open(data_, "");
        for (const std::string& name : answered.accounts) EXPECT_TRUE(store->FindAccount(name)) << name;
        for (const auto& [name, respect] : answered.respects) {
            const auto account = store->FindAccount(name);
            ASSERT_TRUE(account) << name;
            // One write after the last answer may have landed before its reply could leave.
            EXPECT_THAT(account->respect, testing::AnyOf(respect, respect + 1)) << name;
        }
    }
};

TEST_P(DurabilityTest, LongLosesNoAnsweredWriteWhenKilledAtRandomMoments) {
    std::mt19937 random(20261229);
    std::uniform_int_distribution<int> load(kShortestLoad, kLongestLoad);
    Answered answered;
    for (int cycle = 0; cycle < kKills; ++cycle) {
        const std::size_t before = AnsweredAccounts(answered);
        std::vector<std::thread> writers;
        for (int writer = 0; writer < kWriters; ++writer)
            writers.emplace_back([&, cycle, writer] { Write(cycle, writer, answered); });
        // On a busy machine an account's first hash can take longer than the load: each kill comes after at least
        // one answered write of its own cycle, then at a random moment.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kFirstAnswerSeconds);
        while (AnsweredAccounts(answered) == before && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(load(random)));
        service_->Kill();
        for (std::thread& writer : writers) writer.join();
        ExpectAllThere(answered);
        if (HasFailure()) FAIL() << "after kill " << cycle + 1;
        Restart();
    }
    EXPECT_GE(answered.accounts.size(), std::size_t{kKills});
    RecordProperty("answered_writes", static_cast<int>(answered.accounts.size() + answered.respects.size()));
}

INSTANTIATE_TEST_SUITE_P(Store, DurabilityTest, testing::Values("SQLite"), [](const auto& info) { return info.param; });

}  // namespace
}  // namespace marvek::account
