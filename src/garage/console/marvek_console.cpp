/*
 * Takes a typed line, runs it and appends the answer to the output. OnSubmit sends a line with a
 * space to setValue, which tries the orders and then the options, and a line without one to
 * getValue, which tries actions, questions, help and then options. Options are ints in the
 * protected store, restricted to the names in `vars` and limited by LimitOption before they are
 * written. OnStart must come first, because it finds the input field and sets the language that
 * the answers depend on.
 */
#include "garage/console/marvek_console.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/numbers.h"
#include "engine/core/text.h"
#include "engine/device/device.h"
#include "engine/scene/describe.h"
#include "engine/scene/engine.h"
#include "engine/store/store.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/ui.h"
#include "engine/ui/widgets/input_field.h"
#include "engine/ui/widgets/scroll_view.h"
#include "garage/console/console_limits.h"
#include "garage/hub/garage.h"
#include "garage/hub/links.h"
#include "garage/upgrades/upgradable.h"
#include "garage/upgrades/upgrade.h"
#include "shell/graphics/marvek_settings.h"
#include "shell/language/lang_label.h"
#include "shell/utilities/u5.h"

namespace marvek {
namespace {

constexpr int kShortestWord = 2;

std::string Red(std::string_view text) {
    return fmt::format("<color=#ff0000>{}</color>", text);
}

// False only when there is no car or it lacks the part. A part already in the wanted state is left
// alone, and that counts as success.
bool FitPart(std::string_view code, bool fitted) {
    const auto car = Find<Upgradable>("Upgradable");
    const Ref<Upgrade> part = car ? FindPart(car->Owner(), code) : nullptr;
    if (!part) return false;
    if (fitted && !part->installed) car->InstallUpgrade(part->Owner(), /*remotely=*/false);
    if (!fitted && part->installed) car->UnistallUpgrade(part->Owner(), /*remotely=*/false);
    return true;
}

bool LoadKnownScene(MarvekConsole&, std::string_view name) {
    if (SceneExists(name)) LoadScene(std::string(name));
    return SceneExists(name);
}

bool CheckColor(MarvekConsole& console, std::string_view hex) {
    return !console.g || MarvekConsole::HexToColor(hex);
}

bool ChooseSecretCar(MarvekConsole& console, std::string_view) {
    if (console.g) ProtectedStore().SetString("CarName", "Vovova");
    return true;
}

/// Words with something after them. False means an error.
constexpr std::pair<std::string_view, bool (*)(MarvekConsole&, std::string_view)> kOrders[] = {
    {"color", CheckColor},
    {"set", [](MarvekConsole&, std::string_view code) { return FitPart(code, true); }},
    {"del", [](MarvekConsole&, std::string_view code) { return FitPart(code, false); }},
    {"load", LoadKnownScene},
    {"swc1", ChooseSecretCar},
};

// Does nothing in a scene that has no settings object, and the console still reports success.
void ApplySettings() {
    if (const auto settings = Find<MarvekSettings>("MarvekSettings")) settings->UpdateSettings();
}

/// The count of new accounts stays, so that wiping the store is no way round its limit.
void ResetProgress() {
    Store& store = ProtectedStore();
    // Both values must be read before DeleteAll and written back after it. If no time was stored,
    // the present moment is written.
    const std::int64_t createdAt = store.GetInt64("LastAccountCreatedTime", Time::Unix());
    const int createdToday = store.GetInt("AccountsCreatedToday");
    store.DeleteAll();
    store.SetInt64("LastAccountCreatedTime", createdAt);
    store.SetInt("AccountsCreatedToday", createdToday);
}

// Words that stand alone on a line, matched in exact letter case. "reset" keeps the count of new
// accounts, whereas "treset" wipes the whole protected store.
constexpr std::pair<std::string_view, void (*)()> kActions[] = {
    {"update", ApplySettings}, {"restart", [] { LoadScene(SceneName()); }},      {"exit", Quit},
    {"reset", ResetProgress},  {"treset", [] { ProtectedStore().DeleteAll(); }},
};

constexpr std::pair<std::string_view, std::string (*)()> kQuestions[] = {
    {"showlog", U5::GetLog},
    {"version", [] { return Device::Get().Version(); }},
    {"installer", [] { return Device::Get().installerName; }},
};

}  // namespace

// `g` is looked up only in the garage scene; some orders test it to tell where they are running.
void MarvekConsole::OnStart() {
    if (SceneName() == "garage") g = Find<garage>("garage");
    input = Get<InputField>();
    SetLanguage();
}

void MarvekConsole::UpdateLanguage() {
    if (lang.empty() || lang == StoredLanguage()) return;  // not started yet, or nothing to change
    // SetLanguage prints the banner again, so the old output is emptied first.
    if (textList) textList->SetText("");
    SetLanguage();
}

// `lang` must be set before the messages are made, since InLanguage reads it. They are kept
// ready-made, so they have to be rebuilt here on each change.
void MarvekConsole::SetLanguage() {
    lang = StoredLanguage();
    error_len = Red(InLanguage("Error command processing", "Ошибка обработки команды"));
    command_ok = Red(InLanguage("Command executed", "Команда выполнена"));
    if (textList && (lang == "EN" || lang == "RU")) PrintBanner();
}

// Needs `textList`, which the caller has tested. The version is kept in hundredths: 250 is shown
// as 2.5.
void MarvekConsole::PrintBanner() {
    const Device& device = Device::Get();
    AddLine(InLanguage("Marvek Console.", "Марвек Консоль."));
    AddLine(InLanguage("Version ", "Версия ") + FormatFloat(U5C::Version() / 100.0f) + ".");
    AddLine(InLanguage("Total Memory:", "Объем памяти:") + std::to_string(device.systemMemory));
    AddLine(InLanguage("Graphics Memory:", "Объем памяти графического чипа:") + std::to_string(device.graphicsMemory));
    AddLine(InLanguage(R"(Type "help" to get online help.)", R"(Наберите "help" для помощи онлайн.)"));
    AddLine(InLanguage("Application folder: ", "Папка приложения: ") + device.PlayerFolder().string());
}

void MarvekConsole::OnSubmit() {
    input->Focus();  // Return has taken it away
    const std::string line(Trim(input->Text()));
    if (!textList || line.empty()) return;
    // The line is already trimmed, so "fps " with a trailing space still reads the option, while
    // "fps 1" sets it.
    const std::string answer = Contains(line, " ") ? setValue(line) : getValue(line);
    LogInfo("{}", answer);
    AddLine(answer);
    input->SetText("");
}

// The caller must make sure that `textList` is set. `scroll` may be missing.
void MarvekConsole::AddLine(std::string_view line) {
    textList->SetText(fmt::format("{}\n{}", textList->Text(), line));
    if (!scroll) return;
    // The layout has to take in the longer text before the scroll position is set, or the view
    // would be placed by the old height.
    Ui::UpdateLayouts();
    scroll->SetPosition({0, 1});
}

// "fps 1" has its space at 3, so the word is "fps" and the rest is " 1". In "a 1" the space is at
// 1, below the shortest word, which is an error. Text without a space counts as 0 and fails in the
// same way.
std::string MarvekConsole::setValue(std::string_view text) {
    const int space = IndexOf(text, " ").value_or(0);
    if (space < kShortestWord) return error_len;
    const std::string word = Substring(text, 0, space);
    const std::string rest = Substring(text, space);
    // Orders come before options, so an option with the name of an order could not be set.
    for (const auto& [name, order] : kOrders) {
        if (name == word) return order(*this, Trim(rest)) ? command_ok : error_len;
    }
    return SetOption(word, rest);
}

// Refuses a number that can't be parsed and a word that is not in `vars`, so no other key of the
// store can be written from here.
std::string MarvekConsole::SetOption(std::string_view word, std::string_view number) const {
    const std::optional<int> value = ParseInt(number);
    if (!value || !IsOption(word)) return error_len;
    // LimitOption knows its names in lower case only. Without this, "Quality 5" would be taken for
    // a switch and stored as 1.
    const std::string option = ToLower(word);
    ProtectedStore().SetInt(word, LimitOption(option, *value));
    LogInfo("State1");

    // The answer is read back from the store, so the player sees the limited value: "quality 9"
    // answers "quality=6".
    std::string answer = fmt::format("{}={}", word, ProtectedStore().GetInt(word));
    if (option == "quality")
        answer += "\n" + Red(InLanguage("Requires a restart of the game", "Требуется перезапуск игры"));
    return answer;
}

// Actions and questions need the exact letter case, but options are found in any. An action runs
// at once, without asking for confirmation.
std::string MarvekConsole::getValue(std::string_view text) {
    for (const auto& [name, action] : kActions) {
        if (name != text) continue;
        action();
        return command_ok;
    }
    for (const auto& [name, answer] : kQuestions) {
        if (name == text) return answer();
    }
    // Without a page of help to open, the banner's promise is kept here.
    if (text == "help") return OpenLink(ConsoleHelpLink(lang)) ? command_ok : Help();
    if (!IsOption(text)) return error_len;
    return fmt::format("{}{}{}", text, InLanguage(" is ", " равно "), ProtectedStore().GetInt(text));
}

// Actions and questions are listed from their tables, so new ones appear here by themselves. The
// line about orders is fixed text and has to be edited by hand in both languages.
std::string MarvekConsole::Help() const {
    std::vector<std::string> words;
    for (const auto& [name, action] : kActions) words.emplace_back(name);
    for (const auto& [name, answer] : kQuestions) words.emplace_back(name);
    return fmt::format(
        "{}{}\n{}\n{}{}", InLanguage("Commands: ", "Команды: "), Join(words, ", "),
        InLanguage("set PART, del PART, load SCENE, color RRGGBB", "set ДЕТАЛЬ, del ДЕТАЛЬ, load СЦЕНА, color RRGGBB"),
        InLanguage(R"(Options, set as in "fps 1" and read as in "fps": )",
                   R"(Настройки: "fps 1" задает, "fps" показывает: )"),
        Join(vars, ", "));
}

// Both sides are lowered, so `vars` may be written in any letter case too. With an empty list
// every option is refused.
bool MarvekConsole::IsOption(std::string_view word) const {
    return std::ranges::any_of(vars, [&](const std::string& name) { return ToLower(name) == ToLower(word); });
}

// "ff0000zz" gives red, because only the first six characters are parsed. Anything shorter gives
// no colour.
std::optional<Color> MarvekConsole::HexToColor(std::string_view hex) {
    constexpr std::size_t kDigits = 6;
    const std::optional<Color32> color = hex.size() < kDigits ? std::nullopt : ParseHexColor(hex.substr(0, kDigits));
    return color ? std::optional(ToColor(*color)) : std::nullopt;
}

// Two capital digits for each channel: 255, 0, 10 gives "FF000A". Alpha is dropped.
std::string MarvekConsole::ColorToHex(const Color32& color) {
    return fmt::format("{:02X}{:02X}{:02X}", color.r, color.g, color.b);
}

COMPONENT(MarvekConsole) {
    FIELDS(textList, scroll, input, lang, vars, error_len, command_ok, g);
    METHODS(OnSubmit, AddLine);
}

}  // namespace marvek
