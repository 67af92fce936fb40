#include "UfxSession.h"

#include "Common/AnyValue.h"
#include "Common/Constants.h"
#include "UfxPacket.h"

namespace broker::ufx {

void UfxSession::postResponse(const PacketPtr& packet) {
    const BaseReq& request = *packet->request;
    if (!request.platformFunc || request.funcName != FUNC_LOGIN)
        return;

    const auto data = std::make_shared<LoginData>(*loginData());
    for (const RecordPtr& record : packet->response->records) {
        const auto text = [&](const char* name) { return answerValue(*record, *request.platformFunc, name).toText(); };
        data->clientId = text("client_id");
        data->userToken = text("user_token");
        data->branchNo = text("branch_no");
        data->fundAccount = text("fund_account");
        data->clientName = text("client_name");
    }
    // With the user name as the key, as the login itself: that is the password which the counter accepted.
    boost::any password;
    data->password =
        boost::any_cast<std::string>(request.unityReq->get_val_by_name(password, "password", getUserName()));

    const std::lock_guard lock(mutex_);
    loginData_ = data;
}

std::shared_ptr<const UfxSession::LoginData> UfxSession::loginData() const {
    const std::lock_guard lock(mutex_);
    return loginData_;
}

} // namespace broker::ufx
