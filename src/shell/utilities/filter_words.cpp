#include "shell/utilities/chat_rules.h"

namespace marvek {

// An entry matches anywhere, so a stem that sits inside an everyday word ("рубля", "хлеба", "команда", "барсука")
// is listed in longer forms instead. The order matters: each replacement sees those before it.
// clang-format off
const std::array<std::string_view, 68> U5::filterWords = {
    "FUCK", "BITCH", "ASSHOLE",
    "БЛЯДЬ", "ПИЗД",
    "STYLE", "H1", "H2", "H3", "H4", "HEADer", "HEADER", "BODY", "HEAD",
    "НАХУЙ",
    "SIZE",
    "ПОХУЙ", "ХУЙН", "ХУЙЛ", "ХУЕС", "ХУЁВ", "ХУЕВ", "ОХУЕ", "НИХУЯ", "ДОХУЯ", "ХУЯР",
    "БЛЯДИ", "БЛЯДС", "БЛЯДЕ", "ЗАЕБ", "ЗАЁБ", "УЁБ", "УЕБ", "ВЫЕБ", "ВЫЁБ", "НАЕБ",
    "НАЁБ", "ОТЪЕБ", "ДОЛБОЁБ", "ДОЛБОЕБ", "ЁБАН", "ЕБАНУТ", "ЕБЛАН", "ЕБУЧ", "МУДАК", "МУДИЛ",
    "МУДОЗВОН", "ПИДОР", "ПИДАРАС", "ГАНДОН", "ГОНДОН", "ЗАЛУП", "ДРОЧ", "ШЛЮХ", "ШАЛАВ", "СУЧАР",
    "ГОВН", "ДЕРЬМ", "ЗАСРАН", "ЖОП", "МРАЗЬ", "УБЛЮД", "ДЕБИЛ", "СВОЛОЧ", "ПАСКУД", "СДОХНИ",
    "ЗАРЕЖУ",
    "SIZE",
};
// clang-format on

}  // namespace marvek
