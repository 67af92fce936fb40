/*
 * Builds the protocol, function matcher and value maps from the static UFX tables for the base
 * converter to use, and holds two helpers that turn values into text.
 */
#include "UfxProtocolConverter.h"

#include <boost/make_shared.hpp>

#include "Common/Numbers.h"
#include "UfxProtocol.h"
#include "ufxFuncMatcher.h"

namespace broker::ufx {

boost::shared_ptr<platform_protocol> UfxProtocolConverter::create_protocol() const {
    return boost::make_shared<UfxProtocol>(UFX_FUNC_TABLE, static_cast<int>(std::size(UFX_FUNC_TABLE)));
}

boost::shared_ptr<FuncMatcher> UfxProtocolConverter::create_func_matcher() const {
    return boost::make_shared<ufxFuncMatcher>(UFX_FUNC_MATCH_TABLE);
}

boost::shared_ptr<utils::SwapMap> UfxProtocolConverter::create_swap_map() const {
    return boost::make_shared<utils::SwapMap>(UFX_SWAP_TABLE, static_cast<int>(std::size(UFX_SWAP_TABLE)));
}

boost::shared_ptr<error_converter> UfxProtocolConverter::create_error_converter() const {
    return boost::make_shared<error_converter>(std::map<int, int>{{0, 0}});
}

void UfxProtocolConverter::format_decimal_value(std::string& value, const std::string& type) const {
    // Both tests must hold: "N16.2" is formatted, while "N10" and "C32" leave the value as it is.
    if (isNumberCode(type) && isDecimalCode(type))
        value = withThreeDecimals(value);
}

std::string hostText(const BaseReq& request, const std::string& name) {
    const unity_req& host = *request.unityReq;
    // The value read may lie in this local, so the text is returned as a string of its own.
    HostValue scratch;
    return host.read(scratch, *host.func->get_req_field(name), "").toText();
}

} // namespace broker::ufx
