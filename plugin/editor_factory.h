#pragma once
// The plug-in's editor, where this system has a window backend for it.

namespace murik {

class APlugin;

// Creates the editor, which attaches itself to the plug-in and raises effFlagsHasEditor;
// does nothing where the plug-in has no window of its own.
void createEditor(APlugin& plugin);

}  // namespace murik
