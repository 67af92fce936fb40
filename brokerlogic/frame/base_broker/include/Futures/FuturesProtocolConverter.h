#pragma once

#include "ProtocolConverter.h"

namespace broker::futures {

/// A converter for the futures unity functions. Owned and called as ProtocolConverter is.
class FuturesProtocolConverter : public ProtocolConverter {
protected:
    boost::shared_ptr<UniformProtocol> create_uniform_protocol() const override;
    void post_fill_unity_field(boost::any&, const uni_func&, const PlatformFuncPtr&, const uni_field&, const RecordPtr&,
                               const UnityRecordPtr&) const override {}
};

} // namespace broker::futures
