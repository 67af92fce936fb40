#include "FinalBroker.h"
#include "UfxBroker.h"

#ifdef _WIN32
#define BROKER_EXPORT __declspec(dllexport)
#else
#define BROKER_EXPORT __attribute__((visibility("default")))
#endif

/// The module's only export. The host owns the result and deletes it through the interface.
extern "C" BROKER_EXPORT broker::IBrokerModule* createBrokerModuleInstance() {
    return new broker::FinalBroker<broker::ufx::UfxBroker>();
}
