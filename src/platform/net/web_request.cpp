#include "platform/net/web_request.h"

#include "platform/app/application.h"
#include "platform/core/engine.h"
#include "platform/net/network_system.h"

namespace patrol {

std::shared_ptr<WebRequest> WebRequest::Get(std::string url)
{
    return Send(std::move(url), false);
}

std::shared_ptr<WebRequest> WebRequest::GetTexture(std::string url)
{
    return Send(std::move(url), true);
}

std::shared_ptr<WebRequest> WebRequest::Send(std::string url, bool image)
{
    Engine& engine = Engine::Current();
    HttpClient& client = NetworkSystem::Of(engine).client();
    client.SetReachable(Application::internetReachability() != NetworkReachability::NotReachable);
    auto request = std::make_shared<WebRequest>();
    request->url_ = url;
    // The worker only hands the response over; the request is filled and
    // completed on the main thread, where routines resume. The ticket tells a
    // settling frame that an answer is on its way; a request the client
    // drops releases it with the callback.
    auto ticket = std::make_shared<HandOverQueue::Ticket>(engine.handOver().Expect());
    client.Get(std::move(url), image ? HttpClient::BodyKind::Image : HttpClient::BodyKind::Text,
               [request, ticket](HttpResponse response) {
                   ticket->Post([request, response = std::move(response)]() mutable {
                       request->response_ = std::move(response);
                       request->Complete();
                   });
               });
    return request;
}

} // namespace patrol
