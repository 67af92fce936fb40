// For the programs around the module only: no host library has it, and the module does not include it.
#pragma once

namespace net {

/// For a process that is ending: every RPCClient::subscribe that waits, now or later, fails at once. Any thread may
/// call it.
void cancelBlockingCalls();

} // namespace net
