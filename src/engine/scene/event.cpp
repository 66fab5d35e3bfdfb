/*
 * Binds methods named in data to an event and calls them when it happens. Read resolves each entry
 * through ReadCall to an object, a component and a method and checks the arguments there, so
 * mistakes surface on loading. Invoke relies on those checks. Copy points the calls at an
 * instantiated tree, and Write turns them back into data.
 */
#include "engine/scene/event.h"

#include "engine/scene/component_type.h"

namespace marvek {

EventBindings::Call EventBindings::ReadCall(const Json& json, const Links& links, bool hasValue) {
    json.AllowOnly({"target", "method", "argument", "arguments"});
    const Json& target = json.At("target");
    const Json& name = json.At("method");
    Call call{links.FindObject(target)};
    const Json* argument = json.Find("argument");
    const Json* arguments = json.Find("arguments");
    if (argument && arguments) json.Fail("\"argument\" and \"arguments\" together");
    if (argument) call.arguments.push_back(*argument);
    if (arguments) {
        for (const Json& item : arguments->Items()) call.arguments.push_back(item);
    }

    // The first component whose type has the method wins. If none has it, the pointer ends up null
    // and "SetActive" falls to the object itself.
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
    const bool given = !call.arguments.empty();
    // Without given arguments, arity 0 passes, arity 1 passes if the event carries a value, and 2
    // or more fails. An empty "arguments" list counts as none given.
    if (given ? call.arguments.size() != arity : arity > 1 || (arity == 1 && !hasValue)) {
        json.Fail(fmt::format("{} takes {} arguments", name.Dump(), arity));
    }
    // Invoke also reads with empty Links, so an argument that is a reference fails here already.
    if (given && call.method) call.method->Check(call.arguments, Links());
    if (given && !call.method) call.arguments.front().AsBool();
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
        if (call.arguments.size() == 1) item["argument"] = call.arguments.front();
        if (call.arguments.size() > 1) {
            Json& arguments = item["arguments"];
            arguments = Json::Array();
            for (const Json& argument : call.arguments) arguments.Push(argument);
        }
    }
    return list;
}

void EventBindings::Copy(const EventBindings& original, const Copies& copies) {
    calls_ = original.calls_;
    // The method pointers stay as they are, since a copied component has the type of its original.
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        CopyValue(calls_[i].object, original.calls_[i].object, copies);
        CopyValue(calls_[i].component, original.calls_[i].component, copies);
    }
}

void EventBindings::Invoke(const Json& value) const {
    // Looping over a copy keeps the iteration valid if a called method changes these bindings.
    for (const Call& call : std::vector(calls_)) {
        const std::span<const Json> arguments =
            call.arguments.empty() ? std::span<const Json>(&value, 1) : std::span<const Json>(call.arguments);
        if (!call.method && call.object) call.object->SetActive(arguments.front().AsBool());
        if (!call.component) continue;
        call.component->Guard(call.method->Name(), [&] {
            // For arity 0 this drops the event's value, which stands in whenever the call has no
            // arguments of its own.
            call.method->Call(*call.component, arguments.first(call.method->Arity()), Links());
        });
    }
}

}  // namespace marvek
