#pragma once

#include <boost/shared_ptr.hpp>

#include "utils/Configuration.h"

namespace broker {

/// The agent addresses of one client, which owns it and reads it on the thread that sets it up.
class BaseClientConfig {
public:
    virtual ~BaseClientConfig() = default;

    virtual void init(const boost::shared_ptr<utils::Configuration>& config) = 0;

    /// The addresses in turn, from the first. The list must not be empty.
    std::string nextAddress() { return serverAddresses[addressIndex++ % serverAddresses.size()]; }

protected:
    std::size_t addressIndex = 0;
    std::vector<std::string> serverAddresses;
};

} // namespace broker
