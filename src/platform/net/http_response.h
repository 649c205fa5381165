#pragma once
// What an HTTP GET came back with. Exactly one of three outcomes:
// - networkError: no usable answer (no connection, timeout, too many redirects,
//   refused URL, body over its cap, no internet); status 0, body empty.
// - an HTTP answer with status >= 400: httpError(), error holds the status line
//   ("HTTP/1.1 404 Not Found"), body holds what the server sent.
// - an HTTP answer below 400: error empty, except for an image request whose
//   body did not decode ("Image decode failed: ...", texture null).
#include "platform/net/texture.h"

#include <memory>
#include <string>

namespace patrol {

struct HttpResponse {
    bool networkError = false;
    long status = 0; // 0 when no HTTP answer arrived
    std::string error;
    std::string body;
    std::shared_ptr<Texture> texture; // set only when an image request decoded

    bool httpError() const { return status >= 400; }
};

} // namespace patrol
