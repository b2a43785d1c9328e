#pragma once
namespace engine {

// In a leak-checked build, keeps the GL driver that libEGL or libGL loaded in memory until the
// process ends. They unload it at exit before the leak check runs, and whatever only the
// driver's own globals still pointed to would then be reported as leaked. Elsewhere it does
// nothing.
void keepGlDriverLoaded();

}  // namespace engine
