#pragma once

#include "Client/BaseClientConfig.h"
#include "SettingsCheck.h"
#include "net/RPCClientConfig.h"

namespace broker {

/// The section "connection" as an RPC client's settings. Owned by its client, which fills and reads it in `init`, on
/// the thread that sets the client up.
class RPCBrokerClientConfig : public BaseClientConfig {
public:
    /// The keys that `init` reads, with what each has to hold.
    static void addSettings(SettingsCheck& check);

    /// Throws std::runtime_error when no address is configured.
    void init(const boost::shared_ptr<utils::Configuration>& config) override;

    net::RPCClientConfig rpcConfig;
};

} // namespace broker
