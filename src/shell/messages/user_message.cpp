#include "shell/messages/user_message.h"

#include "engine/core/clock.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"

namespace marvek {
namespace {

constexpr float kLifetime = 20;  // s

}  // namespace

void UserMessage::Init(std::string line) {
    start_time = Time::Now();
    text->SetText(std::move(line));
    // The width first: the height that the text asks for depends on it.
    background->SetSize({text->PreferredWidth() + padding.x, background->Size().y});
    background->SetSize({background->Size().x, text->PreferredHeight() + padding.y});
}

void UserMessage::OnFrame() {
    if (Time::Now() - start_time > kLifetime) Destroy(Owner());
}

COMPONENT(UserMessage) {
    FIELDS(text, background, padding, start_time);
    METHODS(Init);
}

}  // namespace marvek
