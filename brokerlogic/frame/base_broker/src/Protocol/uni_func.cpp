#include "Protocol/uni_func.h"

#include <stdexcept>

#include "Common/Text.h"

namespace broker {

uni_func::uni_func(std::string_view name, Rows<uni_field> request, Rows<uni_field> answer, bool is_list, char func_type)
    : name(name),
      req_fields(request.begin()),
      req_count(static_cast<std::int16_t>(request.size())),
      resp_fields(answer.begin()),
      resp_count(static_cast<std::int16_t>(answer.size())),
      is_list(is_list),
      func_type(func_type) {}

const uni_field* uni_func::find_req_field(const std::string& field_name) const {
    return findRow(request_fields(), [&](const uni_field& row) { return row.name == field_name; });
}

const uni_field* uni_func::get_req_field(const std::string& field_name) const {
    if (const auto* field = find_req_field(field_name))
        return field;
    throw std::runtime_error(req_field_not_found(field_name));
}

std::string uni_func::req_field_not_found(const std::string& field_name) const {
    return formatText("req unity field [%s] not found in func [%s]", field_name, name);
}

} // namespace broker
