/*
 * Plans the jobs of all recipes, runs those that are out of date on several threads, and writes
 * down what was made. Planning fills `work_`. StaleJobs compares it with the journal of the last
 * bake and hands out pointers into it, through which the worker threads leave a record or an
 * error. The journal and index are then written from those results on one thread. The pointers
 * need `work_` to stay unsorted and unresized once StaleJobs has run.
 */
#include "bake/baker.h"

#include <atomic>
#include <limits>
#include <list>
#include <set>
#include <thread>

#include "engine/assets/resources.h"
#include "engine/core/files.h"
#include "engine/core/text.h"

namespace marvek {
namespace {

namespace fs = std::filesystem;

/// For each job that has run: its "stamp", the digests of its "inputs", and its "outputs".
constexpr std::string_view kJournalFile = "journal.json";

/// The journal and the index are the baker's own, and grow with the content.
constexpr std::size_t kOwnFileBytes = std::numeric_limits<std::size_t>::max();

struct Work {
    std::string name;
    std::string stamp;  ///< covers all that the job depends on besides the files that it reads itself
    const Plan::Entry* entry;
    Json record;  ///< null until the job is known to be done
    std::string error;
};

class Baker {
public:
    explicit Baker(const BakeOptions& options) : options_(options) {}

    BakeResult Run(const std::vector<Recipe>& recipes) {
        for (const Recipe& recipe : recipes) PlanRecipe(recipe);
        // A recipe that fails to plan ends the bake here, before the journal or any file in the
        // data folder is touched.
        if (!result_.errors.empty()) return result_;
        // Gives a fixed order to the errors and to the choice of which job is blamed for a file
        // made twice. It has to come before StaleJobs takes addresses.
        std::ranges::sort(work_, {}, &Work::name);
        RunJobs(StaleJobs());
        WriteJournalAndIndex();
        return result_;
    }

private:
    void PlanRecipe(const Recipe& recipe) {
        Plan& plan = plans_.emplace_back(options_.content);
        try {
            recipe.plan(plan);
        } catch (const std::exception& error) {
            result_.errors.push_back(fmt::format("{}: {}", recipe.name, error.what()));
        }
        std::string inputs;
        for (const auto& [file, digest] : plan.Inputs()) inputs += file + digest;
        for (const Plan::Entry& entry : plan.Entries()) {
            // A change to any file that the plan read alters the stamp of all the recipe's jobs; a
            // change of code alters just the entries that depend on it.
            const std::string stamp = Digest(inputs + (entry.dependsOnCode ? recipe.codeDigest : ""));
            work_.push_back({recipe.name + "/" + entry.name, stamp, &entry});
        }
    }

    std::vector<Work*> StaleJobs() {
        const fs::path file = options_.data / kJournalFile;
        const Json journal =
            Json::TryParse(fs::exists(file) ? ReadFile(file) : "", kOwnFileBytes).value_or(Json::Object());
        fs::remove(file);  // a bake that is cut short must leave nothing that looks up to date
        std::vector<Work*> stale;
        for (Work& work : work_) {
            const Json* record = journal.Find(work.name);
            // A job left out by `only` keeps its old record unchecked. Its old stamp stays too, so
            // a later full bake still finds it stale. A job without a record runs whatever `only`
            // says.
            if (record && (!Contains(work.name, options_.only) || UpToDate(work, *record))) {
                work.record = *record;
            } else {
                stale.push_back(&work);
            }
        }
        result_.jobs = Count(work_);
        result_.jobsRun = Count(stale);
        return stale;
    }

    bool UpToDate(const Work& work, const Json& record) const {
        const auto unchanged = [this](const Json::Member& input) {
            const fs::path file = options_.content / input.key;
            return fs::exists(file) && Digest(ReadFile(file)) == input.value.AsString();
        };
        const auto present = [this](const Json& output) { return fs::exists(options_.data / output.AsString()); };
        // The stamp is compared first because it costs nothing, while the inputs must be read and
        // digested again.
        return record.At("stamp").AsString() == work.stamp &&
               std::ranges::all_of(record.At("inputs").Members(), unchanged) &&
               std::ranges::all_of(record.At("outputs").Items(), present);
    }

    void RunJobs(const std::vector<Work*>& stale) const {
        std::atomic<std::size_t> next = 0;
        // Declared after `next`, so it is destroyed first: the threads join while the counter they
        // share still exists.
        std::vector<std::jthread> threads;
        for (unsigned i = 0; i < std::max(std::thread::hardware_concurrency(), 1u); ++i) {
            threads.emplace_back([&] {
                // Each index goes to one thread, so no two write to the same Work and no lock is
                // needed. With 3 jobs and 2 threads the counter ends at 5, as each thread also
                // draws one index past the end.
                for (std::size_t index; (index = next++) < stale.size();) RunJob(*stale[index]);
            });
        }
    }

    void RunJob(Work& work) const {
        Job job(options_.content, options_.data);
        try {
            work.entry->run(job);
        } catch (const std::exception& error) {
            // An exception that left the thread would end the program. The record stays null, so
            // the job is missing from the journal and runs again next time.
            work.error = error.what();
            return;
        }
        work.record = Json::Object({{"stamp", work.stamp}, {"inputs", Json::Object()}, {"outputs", Json::Array()}});
        for (const auto& [file, digest] : job.Inputs()) work.record["inputs"][file] = digest;
        for (const std::string& file : job.Outputs()) work.record["outputs"].Push(file);
    }

    void WriteJournalAndIndex() {
        Json journal = Json::Object();
        std::set<std::string> files;
        for (Work& work : work_) {
            if (!work.record.IsNull()) {
                for (const Json& file : work.record.At("outputs").Items()) {
                    // The later job by name takes the blame and loses its record; the first keeps
                    // its own.
                    if (!files.insert(file.AsString()).second) work.error = file.AsString() + " is made twice";
                }
            }
            if (work.error.empty()) {
                journal[work.name] = std::move(work.record);
            } else {
                result_.errors.push_back(fmt::format("{}: {}", work.name, work.error));
            }
        }
        // Must run before the new index is written, because it reads the old one from the same
        // path.
        RemoveAllBut(files);
        WriteFile(options_.data / Resources::kIndexFile, Json::Array({files.begin(), files.end()}).Dump());
        // Written last, so that a journal on disk means that the steps before it were finished.
        WriteFile(options_.data / kJournalFile, journal.Dump());
    }

    /// Goes by the last index, so that nothing is ever removed that the baker did not make.
    void RemoveAllBut(const std::set<std::string>& files) const {
        const fs::path index = options_.data / Resources::kIndexFile;
        const Json old =
            Json::TryParse(fs::exists(index) ? ReadFile(index) : "", kOwnFileBytes).value_or(Json::Array());
        for (const Json& file : old.Items()) {
            if (!files.contains(file.AsString())) fs::remove(options_.data / file.AsString());
        }
    }

    const BakeOptions& options_;
    // A list, because growing it does not move the plans whose entries `work_` points to.
    std::list<Plan> plans_;
    std::vector<Work> work_;
    BakeResult result_;
};

}  // namespace

BakeResult Bake(const std::vector<Recipe>& recipes, const BakeOptions& options) {
    return Baker(options).Run(recipes);
}

}  // namespace marvek
