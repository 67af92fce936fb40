// A broker layer is made as a FinalBroker or not at all. The tests build this file as it stands, and once for each
// way around that rule, which must not compile.
#include "FinalBroker.h"
#include "UfxBroker.h"

class Layer : public broker::ufx::UfxBroker {
public:
    using UfxBroker::UfxBroker;
};

broker::IBrokerModule* makeLayer() {
    return new broker::FinalBroker<Layer>();
}

#if defined(WITH_BRACED_KEY)
broker::IBrokerModule* withBracedKey() {
    return new Layer(broker::BrokerKey{});
}
#elif defined(WITH_OWN_KEY)
class OwnKey : public Layer {
public:
    OwnKey() : Layer(broker::BrokerKey()) {}
};

broker::IBrokerModule* withOwnKey() {
    return new OwnKey();
}
#elif defined(WITH_KEPT_KEY)
class KeptKey : public Layer {
public:
    explicit KeptKey(const broker::BrokerKey& key) : Layer(key), kept_(key) {}
    broker::IBrokerModule* withKeptKey() const { return new Layer(kept_); }

private:
    broker::BrokerKey kept_;
};
#endif
