#pragma once

#include <string>

namespace test {

/// A folder that goes with the test that owns it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string path(const std::string& name) const { return root_ + "/" + name; }
    /// Returns the file's path.
    std::string write(const std::string& name, const std::string& content) const;
    /// Makes NAME.crt and NAME.key for a subject such as "IP:127.0.0.1", signed by ISSUER.crt and ISSUER.key here, or
    /// by itself.
    void makeCertificate(const std::string& name, const std::string& subject, const std::string& issuer = "") const;

private:
    std::string root_;
};

} // namespace test
