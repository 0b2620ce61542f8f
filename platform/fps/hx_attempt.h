#pragma once
// Something a player can try that one component decides (fire the held weapon, reload on its own): the
// newest living binding answers, and with none bound the attempt fails.
//   Subscription fire = player->Fire.Bind(this, [this] { return TryFire(); });
//   if (player->Fire.Try()) { /* a shot left */ }

#include <functional>
#include <utility>

#include "platform/fps/hx_binding_stack.h"

class hx_Attempt {
public:
    using Handler = std::function<bool()>;

    explicit hx_Attempt(const char* attemptName) : name(attemptName) {}
    hx_Attempt(const hx_Attempt&) = delete;
    hx_Attempt& operator=(const hx_Attempt&) = delete;

    const char* Name() const { return name; }
    Subscription Bind(const Object* owner, Handler handler) {
        return handlers.Bind(owner, std::move(handler));
    }
    [[nodiscard]] bool Try() const {
        const Handler* h = handlers.Current();
        return h != nullptr && *h && (*h)();
    }

private:
    const char* name;
    hx_BindingStack<Handler> handlers;
};
