#include "Simulator.h"

#include "Common/Errors.h"
#include "Common/Text.h"

namespace broker {

void Simulator::doSimulate(const UnityRespPtr& answer, const PacketPtr& packet) {
    try {
        simulate(answer, packet);
    } catch (...) {
        answer->error_no = ERR_SIMULATOR;
        answer->error_info = formatText("simulator resp failed, %s", currentFailureText().value_or(UNKNOWN_EXCEPTION));
    }
    respSignal(packet, answer);
}

} // namespace broker
