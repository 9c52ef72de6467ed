#pragma once

namespace ui::toolkit {

// Tells Qt how screen readers are to see the toolkit's windows and controls
// where its own interfaces fall short: the windows in their role rather than
// as fillers, the picture panel as a named group of pictures that can be
// pressed, and the combo box by its name rather than by its text. Each of
// these classes calls it when created, before a screen reader can ask; it
// acts once per program.
void InstallAccessibleInterfaces();

} // namespace ui::toolkit
