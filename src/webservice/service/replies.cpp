#include "webservice/service/replies.h"

#include "engine/core/numbers.h"
#include "engine/core/text.h"

namespace marvek::ServiceReplies {
namespace {

constexpr std::size_t kSettingsFields = 7;
constexpr std::size_t kAccountFields = 6;
constexpr std::size_t kNewAccountFields = 3;

/// Reads the items in turn; once one is missing or does not read, nothing more does.
class FieldReader {
public:
    /// The first `count` items of a comma list; those after them are not read.
    FieldReader(std::string_view reply, std::size_t count) : items_(Split(reply, ',')) {
        if (items_.size() > count) items_.resize(count);
    }

    std::optional<std::string> Text() {
        if (!sound_ || next_ >= items_.size()) return Stop();
        return items_[next_++];
    }

    std::optional<int> Number() {
        const std::optional<std::string> text = Text();
        if (!text) return {};
        const std::optional<int> number = ParseInt(*text);
        return number ? number : Stop<int>();
    }

private:
    template <class T = std::string>
    std::optional<T> Stop() {
        sound_ = false;
        return {};
    }

    std::vector<std::string> items_;
    std::size_t next_ = 0;
    bool sound_ = true;
};

}  // namespace

std::optional<int> Integer(std::string_view reply) {
    return ParseInt(reply);
}

std::vector<std::string> CommaList(std::string_view reply) {
    return Split(reply, ',');
}

std::vector<std::string> IdList(std::string_view reply) {
    const std::string_view trimmed = Trim(reply);
    if (trimmed.empty()) return {};
    return Split(trimmed, ',');
}

std::vector<std::string> TripleList(std::string_view reply) {
    return Split(reply, std::string_view("|,|"));
}

std::vector<std::vector<std::string>> Records(std::string_view reply) {
    std::vector<std::vector<std::string>> records;
    for (const std::string& record : Split(reply, std::string_view("&&&"))) {
        if (!record.empty()) records.push_back(Split(record, std::string_view("|||")));
    }
    return records;
}

Settings ReadSettings(std::string_view reply) {
    FieldReader fields(reply, kSettingsFields);
    Settings settings;
    settings.activeVersion = fields.Number();
    settings.aRate = fields.Number();
    settings.showUpdPromo = fields.Number();
    settings.updString = fields.Text();
    settings.testerBonus = fields.Number();
    settings.updFromVersion = fields.Number();
    settings.showTgLink = fields.Number();
    return settings;
}

std::array<int, 6> ReadAccount(std::string_view reply) {
    std::array<int, kAccountFields> values{};
    const std::vector<std::string> items = TripleList(reply);
    if (items.size() != kAccountFields) return values;
    for (std::size_t i = 0; i < kAccountFields; ++i) values[i] = ParseInt(items[i]).value_or(0);
    return values;
}

NewAccount ReadNewAccount(std::string_view reply) {
    FieldReader fields(reply, kNewAccountFields);
    NewAccount account;
    account.name = fields.Text();
    account.password = fields.Text();
    account.id = fields.Number();
    return account;
}

}  // namespace marvek::ServiceReplies
