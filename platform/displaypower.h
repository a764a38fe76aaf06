#pragma once

// What each platform's implementation tells displayPoweredOn() (platform.h),
// which puts the tests' override in front of it.

namespace platform {

bool systemDisplayPoweredOn();

} // namespace platform
