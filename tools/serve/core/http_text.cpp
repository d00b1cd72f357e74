/*
 * Joins the status line, headers and body of an answer into one string. kCommon goes into both
 * ResponseText and EventStreamHead, so a header added there reaches ordinary answers and the event
 * stream alike.
 */
#include "http_text.h"

namespace lyrobe_serve {

namespace {

// Each line carries its own CRLF, because the next header is appended directly after it.
const char kCommon[] =
    "Cache-Control: no-store\r\n"
    "X-Content-Type-Options: nosniff\r\n"
    "Referrer-Policy: no-referrer\r\n"
    "Content-Security-Policy: frame-ancestors 'none'\r\n";

}  // namespace

const char* ReasonPhrase(int status) {
  switch (status) {
    case 200: return "OK";
    case 303: return "See Other";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 409: return "Conflict";
    case 413: return "Content Too Large";
    case 415: return "Unsupported Media Type";
    case 421: return "Misdirected Request";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    default: return "Unknown";
  }
}

std::string ResponseText(int status, const std::string& contentType, const Headers& headers,
                         const std::string& body, bool keepAlive, bool head) {
  std::string out = "HTTP/1.1 " + std::to_string(status) + " " + ReasonPhrase(status) + "\r\n";
  if (!contentType.empty()) out += "Content-Type: " + contentType + "\r\n";
  out += kCommon;
  for (const auto& h : headers) out += h.first + ": " + h.second + "\r\n";
  // Counted in bytes from the full body, before head leaves the body out.
  out += "Content-Length: " + std::to_string(body.size()) + "\r\n";
  // The second CRLF ends the headers, so any new header must be appended before this.
  out += keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
  if (!head) out += body;
  return out;
}

std::string EventStreamHead() {
  // "retry" stands after the empty line and is already stream data: the client waits 2000
  // milliseconds before it reconnects.
  return std::string("HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\n") + kCommon +
         "Connection: close\r\n\r\nretry: 2000\n\n";
}

}  // namespace lyrobe_serve
