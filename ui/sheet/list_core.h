#pragma once

// The list core as the windows name it: `core::Offer`, `core::ListDocument`.
// The list window's namespace is ui::estimate, where the core's own name would
// mean the window's; one alias for every face spares them `core::`.

namespace estimate {}

namespace ui {
namespace core = ::estimate;
} // namespace ui
