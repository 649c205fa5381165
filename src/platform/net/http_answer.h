#pragma once
// The pieces of an HttpResponse that every transport makes the same way:
// failures, answers from a status and a body, canned answers, and image
// bodies decoded into textures.
#include "platform/net/http_response.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace patrol {

inline constexpr const char* kBodyTooLarge = "Response body too large";

HttpResponse NetworkFailure(std::string error);
// An HTTP answer; for a status of 400 and up its error is the status line
// (`version` "HTTP/1.1" when empty, the reason left out when empty).
HttpResponse HttpAnswer(std::string_view version, long status, std::string_view reason, std::string body);
// A canned answer, with the standard reason phrase of its status, through
// the same size cap as a real body.
HttpResponse CannedResponse(long status, const std::string& body, std::size_t cap);
// For an image request: a 2xx body decoded into response.texture (named
// `url`), or the decoder's error.
void DecodeImageBody(HttpResponse& response, const std::string& url);

} // namespace patrol
