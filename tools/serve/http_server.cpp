#include "http_server.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ip/v6_only.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/optional.hpp>

#include <deque>
#include <list>
#include <memory>

#include "api_errors.h"
#include "asio_address.h"
#include "http_text.h"
#include "player_service.h"
#include "request_gate.h"
#include "web_assets.h"
#include "web_types.h"

namespace lyrobe_serve {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;

namespace {

// Everything on the io_context's own executor: no type-erased executor to carry.
using Executor = net::io_context::executor_type;
using Socket = net::basic_stream_socket<tcp, Executor>;
using Acceptor = net::basic_socket_acceptor<tcp, Executor>;
using Timer = net::basic_waitable_timer<std::chrono::steady_clock,
                                        net::wait_traits<std::chrono::steady_clock>, Executor>;
using error_code = boost::system::error_code;

constexpr size_t kMaxQueuedEvents = 64;
constexpr size_t kReadChunk = 4096;
constexpr size_t kMaxLingerBytes = 4 * 1024 * 1024;
constexpr size_t kSendQueueBytes = 64 * 1024;

class Server;

// Why an address cannot be listened on, in the server's own words for the usual reasons (the
// system's text for them is not everywhere the same, nor always there).
std::string ListenFailure(const error_code& ec) {
  if (ec == net::error::address_in_use) return "the port is in use";
  if (ec.value() == WSAEADDRNOTAVAIL) return "the address is not one of this machine's";
  if (ec == net::error::access_denied) return "access to the port is denied";
  return ec.message() + " (error " + std::to_string(ec.value()) + ")";
}

// One connection: its requests one after another (read, judge, answer), or, once it asks for
// /api/events, its event stream.
class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(Socket socket, std::shared_ptr<Server> server);
  ~Session();
  void Start();

 private:
  enum class Phase { Head, Body, Waiting, Writing, Events, Lingering, Closed };

  void NextRequest();
  void Read();
  void OnRead(const error_code& ec, size_t n);
  // Feeds what has been read to the parser; false once the request is whole or refused.
  bool Parse();
  void OnHead();
  void Dispatch();
  void Refuse(int status, const std::string& name, const std::string& message,
              const Headers& headers = {});
  void Answer(int status, const std::string& type, const std::string& body,
              const Headers& headers = {}, bool head = false);
  void Write(std::string text);
  void OnWritten(const error_code& ec);
  void Deadline(unsigned seconds);
  void Close();
  // The end after a last answer: nothing more is sent; what the peer still sends (the body
  // of a refused request) is read and dropped for a while, so that it reads the answer
  // rather than a reset connection.
  void Linger();

  void StartEvents();
  void Enqueue(const std::string& text);

 public:
  // Its entry in the server's list of connections that have not shown the token.
  std::list<std::weak_ptr<Session>>::iterator unproven_;
  bool listed_ = false;
  std::list<std::weak_ptr<Session>>::iterator entry_;  // in the server's list of all
  bool released_ = false;  // its place given back (Server::Released)
  // Ends the connection now, whatever it was doing (the server needs its place).
  void Evict() { Close(); }

 private:

  Socket socket_;
  std::shared_ptr<Server> server_;
  Timer timer_;
  beast::flat_buffer buffer_;
  boost::optional<http::request_parser<http::string_body>> parser_;
  GateConfig gate_;
  Verdict verdict_;
  Phase phase_ = Phase::Head;
  bool keepAlive_ = false;
  bool headRequest_ = false;  // an answer to HEAD carries no body, whatever it says
  bool reading_ = false;
  size_t lingered_ = 0;
  bool tokenShown_ = false;  // a request of this connection showed the token

  int streamId_ = -1;
  std::deque<std::string> out_;  // answers or events, the first being written
  bool writing_ = false;
};

class Server : public std::enable_shared_from_this<Server> {
 public:
  Server(net::io_context& ioc, const ListenConfig& config, PlayerService& service)
      : ioc_(ioc), acceptor_(ioc.get_executor()), config_(config), service_(service) {}

  bool Listen(uint16_t* port, std::string* error) {
    error_code ec;
    const tcp::endpoint endpoint(AsioAddress(config_.address), config_.port);
    acceptor_.open(endpoint.protocol(), ec);
    if (!ec && config_.address.v6) acceptor_.set_option(net::ip::v6_only(true), ec);
    // No other program may take the port over while it is ours (SO_REUSEADDR would let one).
    if (!ec) {
      error_code ignored;
      acceptor_.set_option(
          net::detail::socket_option::boolean<SOL_SOCKET, SO_EXCLUSIVEADDRUSE>(true), ignored);
    }
    if (!ec) acceptor_.bind(endpoint, ec);
    if (!ec) acceptor_.listen(net::socket_base::max_listen_connections, ec);
    if (ec) {
      *error = "cannot listen on " + config_.address.HostText() + ":" +
               std::to_string(config_.port) + ": " + ListenFailure(ec);
      return false;
    }
    *port = port_ = acceptor_.local_endpoint(ec).port();
    Accept();
    return true;
  }

  // The end: no connection is taken any more, and every one is closed.
  void Stop() {
    error_code ec;
    acceptor_.close(ec);
    stopped_ = true;
    for (auto& weak : sessions_)
      if (auto s = weak.lock()) s->Evict();
    sessions_.clear();
  }

  net::io_context& ioc() { return ioc_; }
  PlayerService& service() { return service_; }
  const std::string& token() const { return config_.token; }
  uint16_t port() const { return port_; }

  // A connection has ended (closed, or gone without being closed here): one more may be
  // taken.
  void Released(Session* s) {
    if (s->released_) return;
    s->released_ = true;
    Proven(s);
    if (!stopped_) sessions_.erase(s->entry_);
    Released();
  }
  void Released() {
    --active_;
    if (paused_ && !stopped_) {
      paused_ = false;
      Accept();
    }
  }

  // A connection that has shown the token (or any on a server without one) keeps its place
  // until it ends; the others are listed, the oldest first.
  void Proven(Session* s) {
    if (!s->listed_) return;
    unproven_.erase(s->unproven_);
    s->listed_ = false;
  }

 private:
  // The oldest connection that has not shown the token, or none.
  std::shared_ptr<Session> OldestUnproven() {
    while (!unproven_.empty()) {
      if (auto s = unproven_.front().lock()) return s;
      unproven_.pop_front();  // gone without being closed here: its place is given back
    }
    return nullptr;
  }

  void Accept() {
    // At the limit, new connections wait in the system's queue until one ends; unless a
    // place is held by a connection that has not shown the token: the next connection takes
    // the place of the oldest such one, so that they never keep a token holder out.
    if (active_ >= kMaxConnections && !OldestUnproven()) {
      paused_ = true;
      return;
    }
    acceptor_.async_accept([self = shared_from_this()](const error_code& ec, Socket s) {
      if (self->stopped_) return;
      if (!ec) {
        if (self->active_ >= kMaxConnections) {
          if (auto oldest = self->OldestUnproven()) oldest->Evict();  // its place, at once
        }
        ++self->active_;
        auto session = std::make_shared<Session>(std::move(s), self);
        session->entry_ = self->sessions_.insert(self->sessions_.end(), session);
        if (!self->config_.token.empty()) {
          session->unproven_ = self->unproven_.insert(self->unproven_.end(), session);
          session->listed_ = true;
        }
        session->Start();
      }
      self->Accept();
    });
  }

  net::io_context& ioc_;
  Acceptor acceptor_;
  ListenConfig config_;
  PlayerService& service_;
  uint16_t port_ = 0;
  int active_ = 0;
  bool paused_ = false;
  std::list<std::weak_ptr<Session>> unproven_;
  std::list<std::weak_ptr<Session>> sessions_;  // every connection, for the end
  bool stopped_ = false;
};

Session::Session(Socket socket, std::shared_ptr<Server> server)
    : socket_(std::move(socket)), server_(std::move(server)), timer_(server_->ioc().get_executor()) {}

Session::~Session() {
  if (streamId_ >= 0) server_->service().Unsubscribe(streamId_);
  if (released_) return;  // closed on the I/O thread, as every connection is
  // The last owner may be a worker thread's answer: the count belongs to the I/O thread (a
  // list entry left behind has expired, and is dropped there).
  net::post(server_->ioc(), [s = server_] { s->Released(); });
}

void Session::Start() {
  error_code ec;
  const tcp::endpoint local = socket_.local_endpoint(ec);
  if (ec) return Close();
  // What the system holds of this connection's answers: a write is done once its bytes are
  // in this queue, so a peer that stops reading is seen within the write's bound, not after
  // megabytes of queued answers.
  socket_.set_option(net::socket_base::send_buffer_size(static_cast<int>(kSendQueueBytes)), ec);
  const IpAddress address = AddressOf(local.address());
  gate_.hosts = HostsFor(address.HostText(), address.IsLoopback(), server_->port());
  gate_.token = server_->token();
  gate_.hasAsset = HasWebAsset;
  NextRequest();
}

void Session::Deadline(unsigned seconds) {
  timer_.expires_after(std::chrono::seconds(seconds));
  timer_.async_wait([self = shared_from_this()](const error_code& ec) {
    if (!ec) self->Close();  // too slow: whatever was pending ends with the socket
  });
}

void Session::NextRequest() {
  phase_ = Phase::Head;
  headRequest_ = false;
  parser_.emplace();
  parser_->header_limit(kMaxHeaderBytes);
  // The body's length is judged with the rest of the head (request_gate.h), after the Host
  // and the token; the limit itself holds while the body is read.
  parser_->body_limit(boost::none);
  // From waiting for a request to its last byte: a client that sends a byte a second, or
  // none, is let go when this runs out.
  Deadline(kRequestSeconds);
  if (Parse()) Read();  // a pipelined request may be here already
}

void Session::Read() {
  if (reading_ || phase_ == Phase::Closed) return;
  reading_ = true;
  socket_.async_read_some(buffer_.prepare(kReadChunk),
                          [self = shared_from_this()](const error_code& ec, size_t n) {
                            self->reading_ = false;
                            self->OnRead(ec, n);
                          });
}

void Session::OnRead(const error_code& ec, size_t n) {
  if (phase_ == Phase::Closed) return;
  buffer_.commit(n);
  if (phase_ == Phase::Lingering || phase_ == Phase::Events) {
    // Nothing more is to come: what comes is dropped; the end or an error ends it.
    buffer_.consume(buffer_.size());
    lingered_ += n;
    if (ec || lingered_ > kMaxLingerBytes) return Close();
    return Read();
  }
  // A request ends by its length, never by the connection's end: the end or an error is the
  // peer's going, and whatever it had begun to send is dropped.
  if (ec) return Close();
  if (Parse()) Read();
}

bool Session::Parse() {
  while (buffer_.size() > 0 && (phase_ == Phase::Head || phase_ == Phase::Body)) {
    error_code ec;
    const size_t used = parser_->put(buffer_.data(), ec);
    buffer_.consume(used);
    if (ec == http::error::need_more) break;
    if (ec == http::error::header_limit) {
      keepAlive_ = false;
      Refuse(431, "HEADERS_TOO_LARGE", "a request's header is at most 8 KiB");
      return false;
    }
    if (ec == http::error::body_limit) {
      keepAlive_ = false;
      Refuse(413, "BODY_TOO_LARGE", "a body is at most 64 KiB");
      return false;
    }
    if (ec) {
      keepAlive_ = false;
      Refuse(400, "BAD_REQUEST", "not an HTTP/1 request");
      return false;
    }
    if (phase_ == Phase::Head && parser_->is_header_done()) {
      OnHead();
      if (phase_ != Phase::Body) return false;
    }
    if (parser_->is_done()) {
      Dispatch();
      return false;
    }
  }
  return phase_ == Phase::Head || phase_ == Phase::Body;
}

void Session::OnHead() {
  const auto& req = parser_->get();
  keepAlive_ = req.keep_alive();
  headRequest_ = req.method() == http::verb::head;
  RequestHead head;
  head.method = std::string(req.method_string());
  head.target = std::string(req.target());
  for (const auto& f : req) {
    const auto name = f.name();
    if (name == http::field::host) {
      ++head.hostCount;
      head.host = std::string(f.value());
    } else if (name == http::field::cookie) {
      head.cookie += (head.cookie.empty() ? "" : "; ") + std::string(f.value());
    } else if (name == http::field::authorization) {
      head.authorization = std::string(f.value());
    } else if (name == http::field::content_type) {
      ++head.contentTypeCount;
      head.contentType = std::string(f.value());
    } else if (name == http::field::origin) {
      ++head.originCount;
      head.hasOrigin = true;
      head.origin = std::string(f.value());
    } else if (name == http::field::transfer_encoding) {
      head.transferEncoding += (head.transferEncoding.empty() ? "" : ", ") + std::string(f.value());
    }
  }
  if (parser_->content_length()) {
    head.hasLength = true;
    head.contentLength = *parser_->content_length();
  }
  verdict_ = Judge(gate_, head);
  if (verdict_.tokenShown && !tokenShown_) {
    tokenShown_ = true;
    server_->Proven(this);
  }
  if (verdict_.route == Route::Refused) {
    // A refused request's body is not read: the connection ends after the answer. A
    // connection that has not shown the token gets one refusal, no more.
    if (!parser_->is_done() || !tokenShown_) keepAlive_ = false;
    return Refuse(verdict_.status, verdict_.errorName, verdict_.message, verdict_.headers);
  }
  phase_ = Phase::Body;
  if (parser_->is_done()) return;
  parser_->body_limit(kMaxBodyBytes);
  const auto expect = req.find(http::field::expect);
  if (expect != req.end() && beast::iequals(expect->value(), "100-continue"))
    Write(ContinueText());
}

void Session::Dispatch() {
  phase_ = Phase::Waiting;
  switch (verdict_.route) {
    case Route::Redirect:
      return Answer(303, "", "", {{"Location", verdict_.location}, {"Set-Cookie", verdict_.setCookie}});
    case Route::Asset: {
      const WebAsset* a = FindWebAsset(verdict_.asset);
      return Answer(200, ContentTypeOf(a->name),
                    std::string(reinterpret_cast<const char*>(a->bytes), a->size));
    }
    case Route::Events:
      return StartEvents();
    case Route::Reading:
    case Route::Action: {
      Action action;
      action.act = verdict_.act;
      action.reading = verdict_.route == Route::Reading;
      if (verdict_.route == Route::Action) {
        const std::string problem = ReadActionBody(*verdict_.act, parser_->get().body(), &action);
        if (!problem.empty()) {
          const ApiResult r = server_->service().Failure(LYROBE_BAD_ARGUMENT, problem);
          return Answer(r.status, "application/json", r.body);
        }
      }
      // The player's time is bounded by the host library, not by this connection's clock.
      timer_.cancel();
      // The session waits for its answer (bounded by the library) even when nothing else
      // holds it.
      net::io_context& ioc = server_->ioc();
      server_->service().Submit(action, [self = shared_from_this(), &ioc](ApiResult r) {
        net::post(ioc, [self, r] { self->Answer(r.status, "application/json", r.body); });
      });
      return;
    }
    case Route::Refused:
      break;
  }
}

void Session::Refuse(int status, const std::string& name, const std::string& message,
                     const Headers& headers) {
  Answer(status, "application/json", ServerErrorJson(name, message), headers);
}

void Session::Answer(int status, const std::string& type, const std::string& body,
                     const Headers& headers, bool head) {
  if (phase_ == Phase::Closed) return;
  phase_ = Phase::Writing;
  Deadline(kWriteSeconds);
  Write(ResponseText(status, type, headers, body, keepAlive_, head || headRequest_));
}

void Session::Write(std::string text) {
  out_.push_back(std::move(text));
  if (writing_) return;
  writing_ = true;
  net::async_write(socket_, net::buffer(out_.front()),
                   [self = shared_from_this()](const error_code& ec, size_t) { self->OnWritten(ec); });
}

void Session::OnWritten(const error_code& ec) {
  writing_ = false;
  if (phase_ == Phase::Closed) return;
  if (ec) return Close();
  out_.pop_front();
  if (!out_.empty()) {
    writing_ = true;
    net::async_write(socket_, net::buffer(out_.front()),
                     [self = shared_from_this()](const error_code& ec, size_t) { self->OnWritten(ec); });
    return;
  }
  if (phase_ == Phase::Events) {
    timer_.cancel();  // every event written: no deadline until the next one
    return;
  }
  if (phase_ != Phase::Writing) return;  // the interim 100 Continue
  if (!keepAlive_) return Linger();
  NextRequest();
}

void Session::Close() {
  if (phase_ == Phase::Closed) return;
  phase_ = Phase::Closed;
  error_code ec;
  if (writing_) {
    // A peer that does not take its answer: what is unsent is dropped (a reset). Under Wine
    // a socket with a write pending would stay open after its close, holding its place for
    // as long as the peer does not read.
    socket_.set_option(net::socket_base::linger(true, 0), ec);
  } else {
    socket_.shutdown(tcp::socket::shutdown_send, ec);
  }
  socket_.cancel(ec);  // what is pending ends now
  socket_.close(ec);
  timer_.cancel();
  server_->Released(this);
  if (streamId_ >= 0) {
    server_->service().Unsubscribe(streamId_);
    streamId_ = -1;
  }
}

void Session::Linger() {
  phase_ = Phase::Lingering;
  error_code ec;
  socket_.shutdown(tcp::socket::shutdown_send, ec);
  if (ec) return Close();
  Deadline(5);
  buffer_.consume(buffer_.size());
  Read();
}

void Session::StartEvents() {
  std::weak_ptr<Session> weak = shared_from_this();
  net::io_context& ioc = server_->ioc();
  const int id = server_->service().Subscribe([weak, &ioc](const std::string& text) {
    net::post(ioc, [weak, text] {
      if (auto self = weak.lock()) self->Enqueue(text);
    });
  });
  if (id < 0) {
    keepAlive_ = false;
    return Refuse(503, "TOO_MANY_STREAMS",
                  "at most " + std::to_string(kMaxStreams) + " event streams at once");
  }
  streamId_ = id;
  phase_ = Phase::Events;
  buffer_.consume(buffer_.size());
  Enqueue(EventStreamHead());
  Read();  // notices the peer's going
}

void Session::Enqueue(const std::string& text) {
  if (phase_ != Phase::Events) return;
  // A reader that does not keep up is let go rather than kept in memory.
  if (out_.size() >= kMaxQueuedEvents) return Close();
  if (!writing_) Deadline(kWriteSeconds);  // the reader has this long to take it
  Write(text);
}

}  // namespace

bool StartServer(net::io_context& ioc, const ListenConfig& config, PlayerService& service,
                 uint16_t* port, std::function<void()>* stop, std::string* error) {
  auto server = std::make_shared<Server>(ioc, config, service);
  if (!server->Listen(port, error)) return false;
  *stop = [server] { server->Stop(); };
  return true;
}

}  // namespace lyrobe_serve
