#pragma once

#include <cstdint>

#include "Common/Rows.h"
#include "Protocol/uni_field.h"

namespace broker {

inline constexpr bool UNI_ANSWERS_LIST = true;
inline constexpr bool UNI_ANSWERS_ONE = false;

/// One unity function or push message. A row of a static table; any thread may read it.
struct uni_func {
    uni_func(std::string_view name, Rows<uni_field> request, Rows<uni_field> answer, bool is_list, char func_type = 0);

    Rows<uni_field> request_fields() const { return {req_fields, static_cast<std::size_t>(req_count)}; }
    Rows<uni_field> answer_fields() const { return {resp_fields, static_cast<std::size_t>(resp_count)}; }

    /// Null when the function has no such request field.
    const uni_field* find_req_field(const std::string& field_name) const;
    /// Throws std::runtime_error when the function has no such request field.
    const uni_field* get_req_field(const std::string& field_name) const;
    std::string req_field_not_found(const std::string& field_name) const;

    std::string name;
    const uni_field* req_fields;
    std::int16_t req_count;
    const uni_field* resp_fields;
    std::int16_t resp_count;
    bool is_list;
    char func_type;
};

} // namespace broker
