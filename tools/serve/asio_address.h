// An IpAddress as Boost.Asio holds it, both ways (ip_address.cpp): for the server's sockets.
#pragma once

#include <boost/asio/ip/address.hpp>

#include "ip_address.h"

namespace lyrobe_serve {

boost::asio::ip::address AsioAddress(const IpAddress& a);
IpAddress AddressOf(const boost::asio::ip::address& a);

}  // namespace lyrobe_serve
