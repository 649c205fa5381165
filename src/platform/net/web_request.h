#pragma once
// A GET of text or of an image that a routine awaits:
//   auto request = WebRequest::Get(url);
//   co_await *request;
//   if (request->isNetworkError()) ...
// The transfer runs on a worker thread; its result is handed over to the main
// thread and the waiting routine resumes there. Reachability follows the
// device's setting (Application::internetReachability).
#include "platform/core/pending_operation.h"
#include "platform/net/http_response.h"

#include <memory>
#include <string>

namespace patrol {

class WebRequest final : public PendingOperation {
public:
    static std::shared_ptr<WebRequest> Get(std::string url);
    static std::shared_ptr<WebRequest> GetTexture(std::string url);
    WebRequest() = default;

    const std::string& url() const { return url_; }
    bool isNetworkError() const { return response_.networkError; }
    bool isHttpError() const { return response_.httpError(); }
    long responseCode() const { return response_.status; }
    const std::string& error() const { return response_.error; }
    const std::string& text() const { return response_.body; }
    // The decoded image of GetTexture, null unless one decoded.
    const std::shared_ptr<Texture>& texture() const { return response_.texture; }
    const HttpResponse& response() const { return response_; }

private:
    static std::shared_ptr<WebRequest> Send(std::string url, bool image);
    std::string url_;
    HttpResponse response_;
};

} // namespace patrol
