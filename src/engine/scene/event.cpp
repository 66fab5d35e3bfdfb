#include "engine/scene/event.h"

#include "engine/scene/component_type.h"

namespace marvek {

EventBindings::Call EventBindings::ReadCall(const Json& json, const Links& links, bool hasValue) {
    json.AllowOnly({"target", "method", "argument"});
    const Json& target = json.At("target");
    const Json& name = json.At("method");
    Call call{links.FindObject(target)};
    if (const Json* argument = json.Find("argument")) call.argument = *argument;

    for (Component* component : links.FindComponents(target)) {
        call.method = component->Type().Described().FindMethod(name.AsString());
        if (!call.method) continue;
        call.component = component;
        break;
    }
    if (!call.method && name.AsString() != "SetActive") {
        name.Fail(fmt::format("{} has no method {}", target.Dump(), name.Dump()));
    }

    const std::size_t arity = call.method ? call.method->Arity() : 1;
    if (arity > 1 || (arity == 0 && call.argument) || (arity == 1 && !call.argument && !hasValue)) {
        json.Fail(fmt::format("{} takes {} arguments", name.Dump(), arity));
    }
    if (call.argument && call.method) call.method->Check({&*call.argument, 1}, Links());
    if (call.argument && !call.method) call.argument->AsBool();
    return call;
}

void EventBindings::Read(const Json& json, const Links& links, bool hasValue) {
    calls_.clear();
    for (const Json& item : json.Items()) calls_.push_back(ReadCall(item, links, hasValue));
}

Json EventBindings::Write() const {
    Json list = Json::Array();
    for (const Call& call : calls_) {
        Json& item = list.Push(Json::Object(
            {{"target", WriteValue(call.object)}, {"method", call.method ? call.method->Name() : "SetActive"}}));
        if (call.argument) item["argument"] = *call.argument;
    }
    return list;
}

void EventBindings::Copy(const EventBindings& original, const Copies& copies) {
    calls_ = original.calls_;
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        CopyValue(calls_[i].object, original.calls_[i].object, copies);
        CopyValue(calls_[i].component, original.calls_[i].component, copies);
    }
}

void EventBindings::Invoke(const Json& value) const {
    for (const Call& call : std::vector(calls_)) {
        const Json& argument = call.argument ? *call.argument : value;
        if (!call.method && call.object) call.object->SetActive(argument.AsBool());
        if (!call.component) continue;
        call.component->Guard(call.method->Name(), [&] {
            call.method->Call(*call.component, {&argument, call.method->Arity()}, Links());
        });
    }
}

}  // namespace marvek
