#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace test {

TempDir::TempDir() : root_(std::filesystem::temp_directory_path() / "broker-XXXXXX") {
    if (!mkdtemp(root_.data()))
        throw std::runtime_error("cannot make " + root_);
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

std::string TempDir::write(const std::string& name, const std::string& content) const {
    std::ofstream(path(name)) << content;
    return path(name);
}

void TempDir::makeCertificate(const std::string& name, const std::string& subject, const std::string& issuer) const {
    const std::string signer =
        issuer.empty() ? "" : " -CA '" + path(issuer + ".crt") + "' -CAkey '" + path(issuer + ".key") + "'";
    const std::string command =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days 1 -subj /CN=" + name +
        " -addext subjectAltName=" + subject + signer + " -out '" + path(name + ".crt") + "' -keyout '" +
        path(name + ".key") + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("failed: " + command);
}

} // namespace test
