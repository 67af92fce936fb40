#pragma once

#include <memory>
#include <mutex>

#include "Futures/FuturesSession.h"

namespace broker::ufx {

/// A session that keeps what every later counter call needs from its login. Owned by the session manager and by the
/// packets of its requests. The broker's service takes the login's answer in and sets `subscribed`; meanwhile any
/// thread may read the login data, as the host's threads convert the session's next requests with it.
class UfxSession : public futures::FuturesSession {
public:
    struct LoginData {
        std::string clientId;
        std::string userToken;
        std::string branchNo;
        std::string fundAccount;
        std::string clientName;
        std::string password;
    };

    explicit UfxSession(std::string opStation) : opStation(std::move(opStation)) {}

    void postResponse(const PacketPtr& packet) override;

    /// All empty until the login is answered.
    std::shared_ptr<const LoginData> loginData() const;

    const std::string opStation;
    std::atomic<bool> subscribed{false};

private:
    mutable std::mutex mutex_;
    std::shared_ptr<const LoginData> loginData_ = std::make_shared<LoginData>();
};

} // namespace broker::ufx
