// ShellObjects: builds the shell's persistent objects — the loading manager with its curtain,
// the toast manager with its bar, the not-saving notice, the audio manager with its sources and
// named clips, and the settings store — each only if it is not there yet.
//
// Depends on: the shell's managers, ui, audio.
#pragma once

namespace ShellObjects {

/// Makes whichever of the persistent shell objects does not exist yet.
void Install();

/// Sort orders of the shell's overlay canvases: the not-saving notice stays visible over the
/// curtain, toasts show above both.
inline constexpr int CURTAIN_SORTING_ORDER = 1000;
inline constexpr int NOTICE_SORTING_ORDER = 1050;
inline constexpr int TOAST_SORTING_ORDER = 1100;

}  // namespace ShellObjects
