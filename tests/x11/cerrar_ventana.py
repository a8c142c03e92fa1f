"""Closes a program's window as a window manager does: WM_DELETE_WINDOW sent
to its mapped top-level window, no signal.

Usage: cerrar_ventana.py PID   (DISPLAY and XAUTHORITY from the environment)
"""
import sys
import time

from Xlib import X, display, error, protocol

pid = int(sys.argv[1])
pantalla = display.Display()
atomo_pid = pantalla.intern_atom("_NET_WM_PID")
protocolos = pantalla.intern_atom("WM_PROTOCOLS")
borrar = pantalla.intern_atom("WM_DELETE_WINDOW")


def ventanas(ventana):
    for hija in ventana.query_tree().children:
        yield hija
        yield from ventanas(hija)


def ventana_del_programa():
    for ventana in ventanas(pantalla.screen().root):
        try:
            propiedad = ventana.get_full_property(atomo_pid, X.AnyPropertyType)
            if (propiedad and propiedad.value[0] == pid
                    and ventana.get_attributes().map_state == X.IsViewable
                    and borrar in (ventana.get_wm_protocols() or [])):
                return ventana
        except error.BadWindow:
            pass
    return None


for _ in range(600):
    ventana = ventana_del_programa()
    if ventana:
        break
    time.sleep(0.1)
else:
    sys.exit("FALLO: no se ve la ventana")
ventana.send_event(protocol.event.ClientMessage(
    window=ventana, client_type=protocolos, data=(32, [borrar, X.CurrentTime, 0, 0, 0])))
pantalla.flush()
