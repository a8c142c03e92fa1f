#pragma once

namespace comedal {

// Application title and the window's font faces; once, before the window.
void preparar_aplicacion();

} // namespace comedal
