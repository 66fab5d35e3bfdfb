#include "app/callback_order.h"

namespace marvek {

// "*" stands for every type that a list does not name.
// clang-format off
std::vector<CallbackOrder> CallbackOrders() {
    return {
        {Callback::Create, {
            "*",
        }},
        {Callback::Start, {
            "*",
        }},
        {Callback::PhysicsStep, {
            "*",
        }},
        {Callback::Frame, {
            "*",
        }},
        {Callback::LateFrame, {
            "*",
        }},
    };
}
// clang-format on

}  // namespace marvek
