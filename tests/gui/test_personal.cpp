#include "ayuda_gui.h"
