#include "Tls.h"

#include <openssl/x509v3.h>

#include <filesystem>

#include "net/RPCClientConfig.h"

namespace net {
namespace {

namespace ssl = boost::asio::ssl;

TlsContextPtr makeContext(ssl::context::method method) {
    auto context = std::make_shared<ssl::context>(method);
    SSL_CTX_set_min_proto_version(context->native_handle(), TLS1_2_VERSION);
    return context;
}

void check(const boost::system::error_code& error, const std::string& what) {
    if (error)
        throw std::runtime_error("cannot load " + what + ": " + error.message());
}

/// A folder is a store read as certificates are needed, anything else a PEM file read now.
boost::system::error_code loadCa(ssl::context& context, const std::string& caPath) {
    boost::system::error_code error;
    if (caPath.empty())
        context.set_default_verify_paths(error);
    else if (std::filesystem::is_directory(caPath))
        context.add_verify_path(caPath, error);
    // The TLS library's reason for a file that is not there reads as a bare "asio.ssl error".
    else if (std::error_code unseen; !std::filesystem::exists(caPath, unseen))
        error = boost::system::errc::make_error_code(boost::system::errc::no_such_file_or_directory);
    else
        context.load_verify_file(caPath, error);
    return error;
}

} // namespace

std::optional<std::string> caPathFault(const std::string& caPath) {
    ssl::context context(ssl::context::tls_client);
    if (const auto error = loadCa(context, caPath))
        return error.message();
    return std::nullopt;
}

TlsContextPtr makeClientTls(const std::string& caPath, const std::string& host) {
    auto context = makeContext(ssl::context::tls_client);
    context->set_verify_mode(ssl::verify_peer);
    check(loadCa(*context, caPath), "CA [" + caPath + "]");

    X509_VERIFY_PARAM* expected = SSL_CTX_get0_param(context->native_handle());
    X509_VERIFY_PARAM_set_hostflags(expected, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
    if (!X509_VERIFY_PARAM_set1_ip_asc(expected, host.c_str()) &&
        !X509_VERIFY_PARAM_set1_host(expected, host.c_str(), host.size()))
        throw std::runtime_error("cannot check a certificate against [" + host + "]");
    return context;
}

TlsContextPtr makeServerTls(const std::string& certificateFile, const std::string& keyFile) {
    auto context = makeContext(ssl::context::tls_server);
    boost::system::error_code error;
    context->use_certificate_chain_file(certificateFile, error);
    check(error, "certificate [" + certificateFile + "]");
    context->use_private_key_file(keyFile, ssl::context::pem, error);
    check(error, "key [" + keyFile + "]");
    return context;
}

} // namespace net
