// The HTTP side of lyrobe serve, on Boost.Beast: the listener, each connection's requests
// under the rules of request_gate.h, the embedded files, the API's answers from the player
// service and the event streams. Everything here runs on the one thread that runs the
// io_context; the player's calls run on the service's threads.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "ip_address.h"

namespace boost {
namespace asio {
class io_context;
}
}  // namespace boost

namespace lyrobe_serve {

class PlayerService;

constexpr int kMaxConnections = 64;
constexpr unsigned kRequestSeconds = 10;   // from waiting for a request to its last byte
constexpr unsigned kWriteSeconds = 30;     // to write one answer or event
constexpr unsigned kMaxHeaderBytes = 8 * 1024;

struct ListenConfig {
  IpAddress address;
  uint16_t port = 0;  // 0: any free port
  std::string token;  // "" when none is required
};

// Starts listening; false with *error when the address cannot be listened on. *port: the port
// listened on; *stop: what ends the server, to be called on the io_context's thread once it
// no longer runs (it closes the listening socket and every connection, whose handlers then
// end when the io_context runs again). The server lives as long as the io_context runs.
bool StartServer(boost::asio::io_context& ioc, const ListenConfig& config, PlayerService& service,
                 uint16_t* port, std::function<void()>* stop, std::string* error);

}  // namespace lyrobe_serve
