#pragma once

// The start of the toolkit in a Wayland session.

namespace platform::wayland {

// Chooses the toolkit's platform plugin in a Wayland session where no one
// chose one (QT_QPA_PLATFORM unset): Wayland, or X11 through Xwayland where
// the toolkit has no Wayland plugin. Before the application object is built.
void choosePlatformPlugin();

} // namespace platform::wayland
