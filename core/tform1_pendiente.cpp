// Handlers of subsystems that are not built yet. Each is already wired to its
// control or called from its place in the recalculation chain, and does
// nothing until its subsystem fills it in.
#include "core/tform1.h"

namespace comedal {

// Tab gate; until logins exist every tab is open.
void TForm1::PageControl1Change() {}

// Login.
void TForm1::Button10Click() {}


// Writes personal.dat of the current user.
void TForm1::guardar_datos_personales() {}

} // namespace comedal
