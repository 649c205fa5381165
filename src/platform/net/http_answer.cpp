/*
 * Builds responses by value and keeps no state between calls. Failures carry a message and the
 * networkError flag, while answers carry a status and body. Canned answers end in one of these
 * two, so callers handle them like real ones. Image decoding runs last, on the finished response,
 * and changes it in place.
 */
#include "platform/net/http_answer.h"

#include "platform/net/image_decoder.h"

#include <fmt/format.h>
#include <utility>

namespace patrol {
namespace {

// Canned answers carry a status without a status line; these complete it.
std::string_view ReasonPhrase(long status)
{
    switch (status) {
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 408:
        return "Request Timeout";
    case 410:
        return "Gone";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    case 501:
        return "Not Implemented";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    case 504:
        return "Gateway Timeout";
    // An empty phrase makes HttpAnswer stop after the number, so a canned 418 reads "HTTP/1.1
    // 418".
    default:
        return "";
    }
}

} // namespace

HttpResponse NetworkFailure(std::string error)
{
    HttpResponse response;
    response.networkError = true;
    response.error = std::move(error);
    return response;
}

HttpResponse HttpAnswer(std::string_view version, long status, std::string_view reason, std::string body)
{
    HttpResponse response;
    response.status = status;
    response.body = std::move(body);
    // The status must be stored before this test; a 404 with reason "Not Found" gives "HTTP/1.1
    // 404 Not Found", and the body is kept either way.
    if (response.httpError()) {
        response.error = fmt::format("{} {}", version.empty() ? "HTTP/1.1" : version, status);
        if (!reason.empty()) response.error += fmt::format(" {}", reason);
    }
    return response;
}

HttpResponse CannedResponse(long status, const std::string& body, std::size_t cap)
{
    // A body of exactly `cap` bytes still passes.
    if (body.size() > cap) return NetworkFailure(kBodyTooLarge);
    return HttpAnswer("HTTP/1.1", status, ReasonPhrase(status), body);
}

void DecodeImageBody(HttpResponse& response, const std::string& url)
{
    // HttpClient passes failures here too, so their error must survive untouched.
    if (response.networkError || response.status < 200 || response.status >= 300) return;
    DecodedImage image = DecodeImage(response.body);
    if (image.ok) {
        // Named before the move, which gives the texture away.
        image.texture->name = url;
        response.texture = std::move(image.texture);
    } else {
        // Only the error text is set: status stays 2xx and networkError stays false.
        response.error = "Image decode failed: " + image.error;
    }
}

} // namespace patrol
