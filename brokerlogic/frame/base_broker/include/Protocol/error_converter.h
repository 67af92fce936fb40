#pragma once

#include <boost/core/noncopyable.hpp>
#include <map>
#include <string>

namespace broker {

/// Maps counter error codes to unity ones; a code without an entry stays. Owned by the converter; any thread may
/// read it.
class error_converter : private boost::noncopyable {
public:
    explicit error_converter(std::map<int, int> codes = {}) : codes_(std::move(codes)) {}
    virtual ~error_converter() = default;

    virtual int convert(int code, const std::string& /*text*/) const { return convert_code(code); }

    virtual int convert_code(int code) const {
        const auto found = codes_.find(code);
        return found == codes_.end() ? code : found->second;
    }

private:
    std::map<int, int> codes_;
};

} // namespace broker
