#include "Protocol/platform_protocol.h"

#include <stdexcept>

#include "Common/Text.h"

namespace broker {
namespace {

constexpr int UNPAGED_SIZE = 1000000;

} // namespace

void platform_protocol::init_trace_info() {
    trace_info_ = {"", "", UNPAGED_SIZE};
}

const PlatformFuncPtr& platform_protocol::get_func(const boost::any& func_no) const {
    const auto found = functions_.find(func_no);
    if (found == functions_.end() || found->first.type() != func_no.type())
        throw std::runtime_error(formatText("undefined platform func [%d]", anyToString(func_no)));
    return found->second;
}

} // namespace broker
