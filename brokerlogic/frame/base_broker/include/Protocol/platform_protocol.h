#pragma once

#include <map>

#include "Common/AnyValue.h"
#include "Protocol/platform_func.h"

namespace broker {

/// How long answers are paged. A value; any thread may use its own.
struct TraceInfo {
    std::string positionField;
    std::string requestNumField;
    int pageSize = 0;

    /// Whether a request of this function can say where its page starts.
    bool canPage(const platform_func& func) const {
        return !positionField.empty() && !requestNumField.empty() && pageSize != 0 && func.has_req_field(positionField);
    }
};

/// A counter's functions by number. Owned by the converter; after `init_trace_info` any thread may read it.
class platform_protocol {
public:
    virtual ~platform_protocol() = default;

    virtual void init_trace_info();
    const TraceInfo& get_trace_info() const { return trace_info_; }

    /// Null for a number that the protocol lacks.
    const PlatformFuncPtr* find_func(const boost::any& func_no) const;
    /// Throws std::runtime_error for a number that the protocol lacks.
    const PlatformFuncPtr& get_func(const boost::any& func_no) const;
    /// As get_func, for a number held as an int; each push asks it.
    const PlatformFuncPtr& get_func(int func_no) const;

protected:
    void add_func(const PlatformFuncPtr& func);

    TraceInfo trace_info_;

private:
    std::map<boost::any, PlatformFuncPtr, AnyLess> functions_;
    std::map<int, PlatformFuncPtr> byInt_; ///< those of `functions_` whose number is an int
};

} // namespace broker
