/*
 * Keeps one version text for the whole process, starting from the build's define; the mutex lets
 * threads read it by copy while another replaces it.
 */
#include "engine/AppInfo.h"

#include <mutex>

#ifndef QUILLO_APP_VERSION
#define QUILLO_APP_VERSION "1.0.0"
#endif

namespace {
std::mutex g_Mutex;
std::string g_Version = QUILLO_APP_VERSION;
}  // namespace

std::string AppInfo::Version() {
    std::lock_guard lock(g_Mutex);
    return g_Version;
}

std::string AppInfo::Identifier() { return "com.quillo.game"; }

void AppInfo::SetVersion(const std::string& version) {
    std::lock_guard lock(g_Mutex);
    g_Version = version;
}

void AppInfo::ResetVersion() { SetVersion(QUILLO_APP_VERSION); }
