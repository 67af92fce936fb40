#include "Common/Log.h"
#include "FinalBroker.h"
#include "UfxBroker.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#define BROKER_EXPORT __declspec(dllexport)
#else
#define BROKER_EXPORT __attribute__((visibility("default")))
#endif

/// The module's only export. The host owns the result and deletes it through the interface.
extern "C" BROKER_EXPORT broker::IBrokerModule* createBrokerModuleInstance() {
#ifdef _WIN32
    // Handlers that a broker queued on the host's services may run after it is gone, so its code stays loaded until
    // the process ends: what -z nodelete does on Linux.
    HMODULE self = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_PIN | GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                            reinterpret_cast<LPCWSTR>(&createBrokerModuleInstance), &self))
        BROKER_LOG(Warn, "the module could not pin itself in memory, error %lu", GetLastError());
#endif
    return new broker::FinalBroker<broker::ufx::UfxBroker>();
}
