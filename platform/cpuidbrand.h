#pragma once

#include <string>

namespace platform {

// The processor's brand string read with CPUID functions 0x80000002 to
// 0x80000004, up to its first zero byte and not yet trimmed. Empty on
// processors without those functions and on other architectures.
std::string cpuidBrandString();

} // namespace platform
