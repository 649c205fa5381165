#pragma once
// The engine's HTTP client, shared by every web request of the game. Owned
// by the engine, so in-flight requests end before the engine does.
#include "platform/core/engine_system.h"
#include "platform/net/http_client.h"

namespace patrol {

class Engine;

class NetworkSystem final : public EngineSystem {
public:
    // The engine's network, added to it on first use.
    static NetworkSystem& Of(Engine& engine);
    HttpClient& client() { return client_; }

private:
    HttpClient client_;
};

} // namespace patrol
