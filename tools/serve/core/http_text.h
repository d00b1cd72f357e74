// An HTTP/1.1 answer as the bytes that go on the wire: the status line, the headers every
// answer of lyrobe serve carries, the given ones, the length and the body. Pure.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace lyrobe_serve {

using Headers = std::vector<std::pair<std::string, std::string>>;

// "OK", "Not Found", ...; "Unknown" for a status this server does not give.
const char* ReasonPhrase(int status);

// The whole answer. Every answer says Cache-Control: no-store, X-Content-Type-Options:
// nosniff, Referrer-Policy: no-referrer and Content-Security-Policy: frame-ancestors 'none';
// Connection: keep-alive or close; Content-Length: the body's size (for HEAD too, whose
// answer carries no body). No CORS header, ever.
std::string ResponseText(int status, const std::string& contentType, const Headers& headers,
                         const std::string& body, bool keepAlive, bool head = false);

// The head of an event stream (text/event-stream, no length: the stream is the rest of the
// connection), with the reconnection delay's line.
std::string EventStreamHead();

// The interim answer to "Expect: 100-continue".
inline const char* ContinueText() { return "HTTP/1.1 100 Continue\r\n\r\n"; }

}  // namespace lyrobe_serve
