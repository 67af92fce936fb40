#include "Simulator.h"

#include "Common/Errors.h"

namespace broker {

void Simulator::doSimulate(const UnityRespPtr& answer, const PacketPtr& packet) {
    try {
        simulate(answer, packet);
    } catch (...) {
        std::tie(answer->error_no, answer->error_info) = currentError(ERR_SIMULATOR, "simulator resp failed, %s");
    }
    respSignal(packet, answer);
}

} // namespace broker
