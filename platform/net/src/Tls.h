#pragma once

#include <boost/asio/ssl/context.hpp>
#include <memory>
#include <string>

namespace net {

using TlsContextPtr = std::shared_ptr<boost::asio::ssl::context>;

/// Accepts only a peer whose certificate chains to `caPath` and is made out to `host`, a name or an IP address.
TlsContextPtr makeClientTls(const std::string& caPath, const std::string& host);

TlsContextPtr makeServerTls(const std::string& certificateFile, const std::string& keyFile);

} // namespace net
