#pragma once

#include <string>

namespace broker {

/// The process-wide GBK flag, off until a broker is initialised. Any thread may set it.
void setCounterTextIsGbk(bool gbk);

/// A counter's text as the host is to get it. It is applied once, where the text enters a unity answer or message,
/// and never to the module's or the host's own texts, which are UTF-8 already.
std::string fromCounterText(std::string text);

} // namespace broker
