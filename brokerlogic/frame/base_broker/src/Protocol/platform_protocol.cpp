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

const PlatformFuncPtr* platform_protocol::find_func(const boost::any& func_no) const {
    const auto found = functions_.find(func_no);
    return found == functions_.end() || found->first.type() != func_no.type() ? nullptr : &found->second;
}

const PlatformFuncPtr& platform_protocol::get_func(const boost::any& func_no) const {
    if (const PlatformFuncPtr* func = find_func(func_no))
        return *func;
    throw std::runtime_error(formatText("undefined platform func [%s]", anyToString(func_no)));
}

const PlatformFuncPtr& platform_protocol::get_func(int func_no) const {
    const auto found = byInt_.find(func_no);
    return found != byInt_.end() ? found->second : get_func(boost::any(func_no));
}

void platform_protocol::add_func(const PlatformFuncPtr& func) {
    functions_[func->func_no] = func;
    if (const int* number = boost::any_cast<int>(&func->func_no))
        byInt_[*number] = func;
}

} // namespace broker
