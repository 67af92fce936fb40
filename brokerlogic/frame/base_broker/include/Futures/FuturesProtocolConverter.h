#pragma once

#include "ProtocolConverter.h"

namespace broker::futures {

/// A converter for the futures unity functions. Owned by the broker. After `init` it does not change, and any thread
/// may call it.
class FuturesProtocolConverter : public ProtocolConverter {
protected:
    boost::shared_ptr<UniformProtocol> create_uniform_protocol() const override;
    void post_fill_unity_field(FieldValue&, const uni_func&, const PlatformFuncPtr&, const uni_field&, const RecordPtr&,
                               const UnityRecordPtr&) const override {}
};

} // namespace broker::futures
