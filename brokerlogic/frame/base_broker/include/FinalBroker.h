#pragma once

#include <utility>

#include "BaseBroker.h"

namespace broker {

/// The broker as it is made: the last layer of every broker class, and the only one that can be constructed. Its
/// destructor shuts the broker down while all the layers below are whole, so that a handler still running, or one
/// that comes later, never finds one of them destroyed. Owned by whoever made it, the host for the module's factory.
/// Its destructor waits for the broker's handlers that are running, so it must not run inside one of them.
template <class Broker>
class FinalBroker final : public Broker {
public:
    template <class... Arguments>
    explicit FinalBroker(Arguments&&... arguments) : Broker(BrokerKey(), std::forward<Arguments>(arguments)...) {}
    ~FinalBroker() override { this->shutdown(); }
};

} // namespace broker
