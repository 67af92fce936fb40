#include "Tls.h"

#include <openssl/x509v3.h>

#include <filesystem>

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

} // namespace

TlsContextPtr makeClientTls(const std::string& caPath, const std::string& host) {
    auto context = makeContext(ssl::context::tls_client);
    context->set_verify_mode(ssl::verify_peer);

    boost::system::error_code error;
    if (caPath.empty())
        context->set_default_verify_paths(error);
    else if (std::filesystem::is_directory(caPath))
        context->add_verify_path(caPath, error);
    else
        context->load_verify_file(caPath, error);
    check(error, "CA [" + caPath + "]");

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
