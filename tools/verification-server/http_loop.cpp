/*
 * Runs the server's single-threaded event loop. Start binds a loopback listener, spawns the Accept
 * coroutine and runs io_ on a thread of its own. Accept takes connections one at a time, keeps the
 * open count within the cap, and spawns each connection's Serve coroutine. Connections report
 * their state through Waiting, Answering and Forget, which move a single list node between
 * waiting_ and answering_. Stop and ReleasePauses post their work onto the loop, so the lists and
 * stopping_ are changed on the loop's thread.
 */
#include "verification-server/http_loop.h"

#include <algorithm>
#include <asio/co_spawn.hpp>
#include <asio/detached.hpp>
#include <asio/post.hpp>
#include <asio/redirect_error.hpp>
#include <asio/use_awaitable.hpp>
#include <exception>
#include <memory>
#include <string>
#include <system_error>

#include "verification-server/http_connection.h"

namespace verification_server {
namespace {

using Clock = std::chrono::steady_clock;

// How long accepting rests when the process has no descriptor to spare and no connection waits
// to be dropped.
constexpr std::chrono::milliseconds kAcceptRest{100};

// Whether accepting failed for want of descriptors or memory.
bool OutOfResources(const asio::error_code& error) {
  // These are the failures that dropping a connection can relieve; Accept retries any other error
  // at once.
  return error == asio::error::no_descriptors ||
         error == std::errc::too_many_files_open_in_system ||
         error == asio::error::no_buffer_space || error == asio::error::no_memory;
}

}  // namespace

HttpServer::Loop::Loop(HttpServer& server)
    : server_(server), io_(/*concurrency_hint=*/1), acceptor_(io_), room_(io_) {}

HttpServer::Loop::~Loop() { Stop(); }

std::uint16_t HttpServer::Loop::Start(std::uint16_t port) {
  const asio::ip::tcp::endpoint endpoint(asio::ip::address_v4::loopback(), port);
  asio::error_code error;
  acceptor_.open(endpoint.protocol(), error);
  // Reusing the address lets a new server bind the port while connections of an earlier one linger
  // in TIME_WAIT.
  if (!error) acceptor_.set_option(asio::ip::tcp::acceptor::reuse_address(true), error);
  if (!error) acceptor_.bind(endpoint, error);
  if (!error) acceptor_.listen(asio::socket_base::max_listen_connections, error);
  // Non-blocking, so the synchronous accept in Accept gives would_block instead of stalling the
  // loop when a ready connection is gone before it is taken.
  if (!error) acceptor_.non_blocking(true, error);
  std::uint16_t listened_on = 0;
  // With port 0 the system picks a free port, and local_endpoint reports it; any failed step skips
  // the rest and ends in the throw.
  if (!error) listened_on = acceptor_.local_endpoint(error).port();
  if (error) throw std::system_error(error, "cannot listen on 127.0.0.1:" + std::to_string(port));
  // The coroutine is spawned before the thread starts, so io_.run has work from the start.
  asio::co_spawn(io_, Accept(), asio::detached);
  thread_ = std::thread([this] { io_.run(); });
  return listened_on;
}

void HttpServer::Loop::Stop() {
  // Not started, or already stopped and joined: there is nothing to do, so the destructor's call
  // after an explicit Stop does nothing.
  if (!thread_.joinable()) return;
  // Posted because the acceptor, the timer and the lists belong to the loop's thread; join then
  // waits for io_.run to return.
  asio::post(io_, [this] {
    stopping_ = true;
    asio::error_code ignored;
    acceptor_.close(ignored);
    // Wakes an Accept parked in MakeRoom so that it sees stopping_.
    room_.cancel();
    for (List* list : {&waiting_, &answering_}) {
      for (Connection* connection : *list) connection->Abort();
    }
  });
  thread_.join();
}

void HttpServer::Loop::ReleasePauses(std::uint64_t release) {
  asio::post(io_, [this, release] {
    for (Connection* connection : answering_) connection->ReleasePause(release);
  });
}

void HttpServer::Loop::Waiting(Connection& connection) { MoveTo(connection, waiting_); }

void HttpServer::Loop::Answering(Connection& connection) { MoveTo(connection, answering_); }

void HttpServer::Loop::Forget(Connection& connection) {
  // Already forgotten: a second call, such as the one from the completion handler in Accept,
  // changes nothing.
  if (connection.list == nullptr) return;
  connection.list->erase(connection.place);
  connection.list = nullptr;
  // Wakes a MakeRoom wait so that Accept rechecks the cap now that a place is free.
  room_.cancel();
  server_.SetOpenConnections(Open());
}

void HttpServer::Loop::MoveTo(Connection& connection, List& list) {
  if (connection.list == nullptr) {
    // The first entry stores the node's iterator; later moves splice that same node, so place
    // stays valid and each list is ordered by arrival, with the longest waiting at
    // waiting_.front().
    connection.place = list.insert(list.end(), &connection);
  } else {
    list.splice(list.end(), *connection.list, connection.place);
  }
  connection.list = &list;
}

asio::awaitable<void> HttpServer::Loop::Accept() {
  // A cap of 0 is treated as 1.
  const std::size_t cap = std::max<std::size_t>(server_.limits_.connections, 1);
  for (;;) {
    // Accepting only once a connection is there: out of descriptors, accept fails even when none
    // is, and the room made for it would be lost.
    asio::error_code error;
    co_await acceptor_.async_wait(asio::ip::tcp::acceptor::wait_read,
                                  asio::redirect_error(asio::use_awaitable, error));
    if (stopping_ || error) co_return;
    asio::ip::tcp::socket socket(io_);
    acceptor_.accept(socket, error);
    if (error == asio::error::would_block) continue;
    if (error) {
      // Frees a descriptor by dropping the longest-waiting connection, or else rests up to
      // kAcceptRest; the pending connection stays in the backlog for the next try.
      if (OutOfResources(error)) co_await MakeRoom(Clock::now() + kAcceptRest);
      continue;
    }
    while (Open() >= cap && !stopping_) co_await MakeRoom(Clock::time_point::max());
    if (stopping_) co_return;
    // Both the coroutine and its completion handler hold the shared_ptr, so the Connection lives
    // until Serve ends; ++accepted_ numbers connections from 1.
    auto connection = std::make_shared<Connection>(server_, *this, std::move(socket), ++accepted_);
    Waiting(*connection);
    server_.SetOpenConnections(Open());
    asio::co_spawn(
        io_, [connection] { return connection->Serve(); },
        [this, connection](const std::exception_ptr&) {
          connection->Abort();
          Forget(*connection);
        });
  }
}

asio::awaitable<void> HttpServer::Loop::MakeRoom(Clock::time_point until) {
  if (!waiting_.empty()) {
    Connection& longest_waiting = *waiting_.front();
    longest_waiting.Abort();
    Forget(longest_waiting);
    co_return;
  }
  // Ends at `until`, or earlier when Forget or Stop cancels room_; the error is ignored because
  // the caller rechecks its condition either way.
  room_.expires_at(until);
  asio::error_code ignored;
  co_await room_.async_wait(asio::redirect_error(asio::use_awaitable, ignored));
}

}  // namespace verification_server
