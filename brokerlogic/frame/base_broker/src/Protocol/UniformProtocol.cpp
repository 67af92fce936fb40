#include "Protocol/UniformProtocol.h"

#include "Common/Text.h"

namespace broker {

UniformProtocol::UniformProtocol(const uni_func* table, std::size_t count) {
    for (const uni_func& func : Rows<uni_func>(table, count))
        functions_[func.name] = &func;
}

const uni_func* UniformProtocol::findFunc(const std::string& name) const {
    const auto found = functions_.find(name);
    return found == functions_.end() ? nullptr : found->second;
}

const uni_func* UniformProtocol::getFunc(const std::string& name) const {
    if (const uni_func* func = findFunc(name))
        return func;
    throw formatText("undef unity func [%s]", name);
}

} // namespace broker
