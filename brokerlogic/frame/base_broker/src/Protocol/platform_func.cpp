#include "Protocol/platform_func.h"

#include <stdexcept>

#include "Common/AnyValue.h"
#include "Common/Rows.h"
#include "Common/Text.h"

namespace broker {
namespace {

const PlatformFieldPtr* findField(const std::vector<PlatformFieldPtr>& fields, const std::string& name) {
    return findRow(fields, [&](const PlatformFieldPtr& field) { return field->name == name; });
}

} // namespace

const PlatformFieldPtr* platform_func::find_resp_field(const std::string& name) const {
    return findField(resp_fields, name);
}

const PlatformFieldPtr& platform_func::get_resp_field(const std::string& name) const {
    if (const auto* field = find_resp_field(name))
        return *field;
    throw std::runtime_error(formatText("undef resp platform field [%s|%s]", anyToString(func_no), name));
}

const PlatformFieldPtr& platform_func::get_req_field(const std::string& name) const {
    if (const auto* field = findField(req_fields, name))
        return *field;
    throw std::runtime_error(formatText("undef req platform field [%s|%s]", anyToString(func_no), name));
}

bool platform_func::has_req_field(const std::string& name) const {
    return findField(req_fields, name) != nullptr;
}

} // namespace broker
