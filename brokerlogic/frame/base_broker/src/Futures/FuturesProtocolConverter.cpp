#include "Futures/FuturesProtocolConverter.h"

#include <boost/make_shared.hpp>

#include "Futures/UnityFunctions.h"

namespace broker::futures {

boost::shared_ptr<UniformProtocol> FuturesProtocolConverter::create_uniform_protocol() const {
    return boost::make_shared<UniformProtocol>(UNI_FUNCS, std::size(UNI_FUNCS));
}

} // namespace broker::futures
