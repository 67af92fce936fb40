#pragma once

namespace broker {

template <class Broker>
class FinalBroker;

/// What every broker layer's constructor asks for, and only FinalBroker can make: so no layer is made but as the base
/// of a FinalBroker, whose destructor shuts the broker down. Made on the stack for one construction; it cannot be
/// copied, so that no layer can keep one for later.
class BrokerKey {
public:
    BrokerKey(const BrokerKey&) = delete;
    BrokerKey& operator=(const BrokerKey&) = delete;

private:
    template <class Broker>
    friend class FinalBroker;

    // Explicit, so that the key is no aggregate that `{}` could make.
    explicit BrokerKey() = default;
};

} // namespace broker
