#pragma once

#include <vector>

#include "Protocol/platform_field.h"

namespace broker {

/// One counter function, owned by the protocol. It does not change once made, so any thread may read it.
class platform_func {
public:
    virtual ~platform_func() = default;

    /// The first answer field of that name, or null.
    const PlatformFieldPtr* find_resp_field(const std::string& name) const;
    /// The first answer field of that name. Throws std::runtime_error when there is none.
    virtual const PlatformFieldPtr& get_resp_field(const std::string& name) const;
    /// The same of the request fields. Kept for the generic frame; this module has no caller.
    const PlatformFieldPtr& get_req_field(const std::string& name) const;
    bool has_req_field(const std::string& name) const;

    boost::any func_no;
    bool is_multi = false;
    bool is_query = false;
    std::vector<PlatformFieldPtr> req_fields;
    std::vector<PlatformFieldPtr> resp_fields;
};

using PlatformFuncPtr = boost::shared_ptr<platform_func>;

} // namespace broker
