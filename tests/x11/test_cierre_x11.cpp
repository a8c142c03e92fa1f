// The real program on a real X server, closed as a window manager closes a
// window: one WM_DELETE_WINDOW message to its top-level window. Keys and
// clicks go through the server too (XTest), as a person's do; no window
// manager runs, so the test gives the focus as one would. Some sessions run
// as a screen reader user's do: accessibility on, a reader going through the
// program's accessibility tree all the time, and boxes answered by a click
// on the button found in that tree.
#include <gtest/gtest.h>

#include <atspi/atspi.h>

// After gtest: Xlib defines None and Bool as macros.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Reloj = std::chrono::steady_clock;

namespace {

void dormir(std::chrono::milliseconds tiempo)
{
    std::this_thread::sleep_for(tiempo);
}

// Polls until the condition holds or the time is up.
bool esperar(const std::function<bool()>& condicion, std::chrono::milliseconds limite)
{
    const auto fin = Reloj::now() + limite;
    while (!condicion()) {
        if (Reloj::now() > fin)
            return false;
        dormir(2ms);
    }
    return true;
}

// A server of the test's own that, given the write end of a pipe on its
// command line, writes one line there once it takes connections. It goes
// with the test even when the test is killed.
class Servicio {
public:
    // `orden`: the command line, given the pipe's descriptor as text.
    explicit Servicio(const std::function<std::vector<std::string>(const std::string&)>& orden)
    {
        int tubo[2];
        if (::pipe(tubo) != 0)
            return;
        // Made before the fork: the child only execs.
        std::vector<std::string> argumentos = orden(std::to_string(tubo[1]));
        std::vector<char*> argv;
        for (std::string& argumento : argumentos)
            argv.push_back(argumento.data());
        argv.push_back(nullptr);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            ::close(tubo[0]);
            const int nulo = ::open("/dev/null", O_RDWR);
            ::dup2(nulo, 1);
            ::dup2(nulo, 2);
            ::execvp(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(tubo[1]);
        char c = 0;
        while (::read(tubo[0], &c, 1) == 1 && c != '\n')
            linea_ += c;
        ::close(tubo[0]);
    }

    ~Servicio()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }

    Servicio(const Servicio&) = delete;
    Servicio& operator=(const Servicio&) = delete;

    // What it wrote; empty when it did not start.
    const std::string& linea() const { return linea_; }

private:
    pid_t pid_ = -1;
    std::string linea_;
};

// An Xvfb of its own, on the first free display, for the whole test program.
class ServidorX {
public:
    ServidorX()
    {
        // Xvfb writes the display's number.
        if (xvfb_.linea().empty())
            return;
        nombre_ = ":" + xvfb_.linea();
        pantalla_ = XOpenDisplay(nombre_.c_str());
        // A window of the program may go between two requests about it.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }

    ~ServidorX()
    {
        if (pantalla_)
            XCloseDisplay(pantalla_);
    }

    Display* pantalla() const { return pantalla_; }
    const std::string& nombre() const { return nombre_; }

private:
    Servicio xvfb_{[](const std::string& fd) {
        return std::vector<std::string>{"Xvfb", "-displayfd", fd, "-nolisten", "tcp",
                                        "-screen", "0", "1024x768x24"};
    }};
    std::string nombre_;
    Display* pantalla_ = nullptr;
};

ServidorX* servidor = nullptr;

// A session bus of its own, where the accessibility bus gets started on
// demand, as on a desktop; the test's own environment points to it. Its
// address is the line it writes.
Servicio* bus = nullptr;

std::vector<std::string> orden_bus(const std::string& fd)
{
    return {"dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=" + fd};
}

void escribir(const fs::path& fichero, const std::string& bytes)
{
    std::ofstream(fichero, std::ios::binary) << bytes;
}

std::string leer(const fs::path& fichero)
{
    std::ifstream entrada(fichero, std::ios::binary);
    return {std::istreambuf_iterator<char>(entrada), {}};
}

// The end of what a program printed, for a failure report.
std::string final_de(const fs::path& fichero)
{
    std::string salida = leer(fichero);
    if (salida.empty())
        return "(none)";
    if (salida.size() > 2000)
        salida = "..." + salida.substr(salida.size() - 2000);
    return salida;
}

// One run of the program in a scratch folder of its own.
class Programa {
public:
    explicit Programa(const fs::path& carpeta, bool accesible = false)
    {
        pid_ = ::fork();
        if (pid_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::chdir(carpeta.c_str()) != 0)
                ::_exit(127);
            const int registro = ::open("salida.txt", O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(registro, 1);
            ::dup2(registro, 2);
            ::setenv("DISPLAY", servidor->nombre().c_str(), 1);
            ::setenv("QT_QPA_PLATFORM", "xcb", 1);
            if (accesible)
                ::setenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1", 1);
            else
                ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
            ::execl(COMEDAL_PROGRAMA, COMEDAL_PROGRAMA, static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }

    ~Programa()
    {
        if (vivo()) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }

    bool vivo()
    {
        int estado = 0;
        if (!terminado_ && ::waitpid(pid_, &estado, WNOHANG) == pid_) {
            terminado_ = true;
            estado_ = estado;
        }
        return !terminado_;
    }

    // How the program ended, for a failure report.
    std::string final()
    {
        if (vivo())
            return "still running";
        if (WIFEXITED(estado_))
            return "exited with " + std::to_string(WEXITSTATUS(estado_));
        if (WIFSIGNALED(estado_))
            return "killed by signal " + std::to_string(WTERMSIG(estado_));
        return "ended";
    }

    bool salio_bien() const
    {
        return terminado_ && WIFEXITED(estado_) && WEXITSTATUS(estado_) == 0;
    }

    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    bool terminado_ = false;
    int estado_ = 0;
};

// What the test sees of the program's windows and does to them.
class Escritorio {
public:
    explicit Escritorio(Display* pantalla)
        : d_(pantalla)
        , protocolos_(XInternAtom(d_, "WM_PROTOCOLS", False))
        , borrar_(XInternAtom(d_, "WM_DELETE_WINDOW", False))
        , pid_(XInternAtom(d_, "_NET_WM_PID", False))
        , nombre_(XInternAtom(d_, "_NET_WM_NAME", False))
        , utf8_(XInternAtom(d_, "UTF8_STRING", False))
    {
    }

    // Each top-level window of the process, on screen or not, with its title:
    // what a failure report needs.
    std::string describir(pid_t proceso)
    {
        std::string resultado;
        recorrer(proceso, [&](Window ventana, bool en_pantalla) {
            resultado += " [\"" + titulo(ventana) + "\" "
                + (en_pantalla ? "on screen" : "not on screen") + "]";
        });
        return resultado;
    }

    // The process's top-level windows on screen, bottom first.
    std::vector<Window> ventanas(pid_t proceso)
    {
        std::vector<Window> resultado;
        recorrer(proceso, [&](Window ventana, bool en_pantalla) {
            if (en_pantalla)
                resultado.push_back(ventana);
        });
        return resultado;
    }

    // What a window manager does for the window the user works in.
    void enfocar(Window ventana)
    {
        XSetInputFocus(d_, ventana, RevertToParent, CurrentTime);
        XFlush(d_);
    }

    // What a window manager sends when the user closes a window.
    void pedir_cierre(Window ventana)
    {
        XEvent evento{};
        evento.xclient.type = ClientMessage;
        evento.xclient.window = ventana;
        evento.xclient.message_type = protocolos_;
        evento.xclient.format = 32;
        evento.xclient.data.l[0] = static_cast<long>(borrar_);
        evento.xclient.data.l[1] = CurrentTime;
        XSendEvent(d_, ventana, False, NoEventMask, &evento);
        XFlush(d_);
    }

    void clic(Window ventana, int x, int y)
    {
        int rx = 0;
        int ry = 0;
        Window hija = 0;
        XTranslateCoordinates(d_, ventana, DefaultRootWindow(d_), x, y, &rx, &ry, &hija);
        XTestFakeMotionEvent(d_, -1, rx, ry, CurrentTime);
        XTestFakeButtonEvent(d_, 1, True, CurrentTime);
        XTestFakeButtonEvent(d_, 1, False, CurrentTime);
        XFlush(d_);
    }

    void clic_en_pantalla(int x, int y)
    {
        XTestFakeMotionEvent(d_, -1, x, y, CurrentTime);
        XTestFakeButtonEvent(d_, 1, True, CurrentTime);
        XTestFakeButtonEvent(d_, 1, False, CurrentTime);
        XFlush(d_);
    }

    void tecla_con_control(KeySym simbolo)
    {
        const KeyCode control = XKeysymToKeycode(d_, XK_Control_L);
        XTestFakeKeyEvent(d_, control, True, CurrentTime);
        tecla(simbolo);
        XTestFakeKeyEvent(d_, control, False, CurrentTime);
        XFlush(d_);
    }

    void tecla(KeySym simbolo)
    {
        const KeyCode codigo = XKeysymToKeycode(d_, simbolo);
        XTestFakeKeyEvent(d_, codigo, True, CurrentTime);
        XTestFakeKeyEvent(d_, codigo, False, CurrentTime);
        XFlush(d_);
    }

    void teclear(const std::string& texto)
    {
        for (const char c : texto)
            tecla(static_cast<KeySym>(c));
    }

private:
    // The process's top-level windows, bottom first, and whether each is on screen.
    void recorrer(pid_t proceso, const std::function<void(Window, bool)>& visitante)
    {
        Window raiz = 0;
        Window padre = 0;
        Window* hijas = nullptr;
        unsigned cuenta = 0;
        XSync(d_, False);
        if (!XQueryTree(d_, DefaultRootWindow(d_), &raiz, &padre, &hijas, &cuenta))
            return;
        for (unsigned i = 0; i < cuenta; ++i) {
            XWindowAttributes atributos;
            if (pid_de(hijas[i]) == proceso && XGetWindowAttributes(d_, hijas[i], &atributos))
                visitante(hijas[i], atributos.map_state == IsViewable);
        }
        if (hijas)
            XFree(hijas);
    }

    std::string titulo(Window ventana)
    {
        Atom tipo = 0;
        int formato = 0;
        unsigned long elementos = 0;
        unsigned long restantes = 0;
        unsigned char* datos = nullptr;
        std::string resultado;
        if (XGetWindowProperty(d_, ventana, nombre_, 0, 256, False, utf8_, &tipo, &formato,
                               &elementos, &restantes, &datos)
                == Success
            && datos && formato == 8)
            resultado.assign(reinterpret_cast<const char*>(datos), elementos);
        if (datos)
            XFree(datos);
        return resultado;
    }

    pid_t pid_de(Window ventana)
    {
        Atom tipo = 0;
        int formato = 0;
        unsigned long elementos = 0;
        unsigned long restantes = 0;
        unsigned char* datos = nullptr;
        pid_t resultado = -1;
        if (XGetWindowProperty(d_, ventana, pid_, 0, 1, False, XA_CARDINAL, &tipo, &formato,
                               &elementos, &restantes, &datos)
                == Success
            && datos && elementos == 1 && formato == 32)
            resultado = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(datos));
        if (datos)
            XFree(datos);
        return resultado;
    }

    Display* d_;
    Atom protocolos_;
    Atom borrar_;
    Atom pid_;
    Atom nombre_;
    Atom utf8_;
};

// The program's accessibility tree, read afresh each time as a screen
// reader reads it.
class Arbol {
public:
    struct Nodo {
        AtspiAccessible* objeto;
        AtspiRole rol;
        std::string nombre;
        bool visible;
    };

    explicit Arbol(pid_t proceso)
        : proceso_(proceso)
    {
    }

    ~Arbol()
    {
        if (aplicacion_)
            g_object_unref(aplicacion_);
    }

    Arbol(const Arbol&) = delete;
    Arbol& operator=(const Arbol&) = delete;

    // The program's node on the accessibility bus, once it is there.
    AtspiAccessible* aplicacion()
    {
        if (aplicacion_)
            return aplicacion_;
        AtspiAccessible* escritorio = atspi_get_desktop(0);
        const gint cuantas = atspi_accessible_get_child_count(escritorio, nullptr);
        for (gint i = 0; i < cuantas && !aplicacion_; ++i) {
            AtspiAccessible* hija = atspi_accessible_get_child_at_index(escritorio, i, nullptr);
            if (!hija)
                continue;
            if (atspi_accessible_get_process_id(hija, nullptr) == static_cast<guint>(proceso_)) {
                atspi_accessible_set_cache_mask(hija, ATSPI_CACHE_NONE);
                aplicacion_ = hija;
            } else {
                g_object_unref(hija);
            }
        }
        g_object_unref(escritorio);
        return aplicacion_;
    }

    // Every node under the given one, or under the program's, depth first;
    // the visitor says whether to go into a node's children.
    void recorrer(const std::function<bool(const Nodo&)>& visitante,
                  AtspiAccessible* desde = nullptr)
    {
        if (!desde)
            desde = aplicacion();
        if (desde)
            visitar(desde, visitante);
    }

    // The program's top-level windows, those on screen or all of them.
    std::vector<Nodo> ventanas(bool solo_en_pantalla = true)
    {
        std::vector<Nodo> resultado;
        AtspiAccessible* raiz = aplicacion();
        if (!raiz)
            return resultado;
        const gint cuantas = atspi_accessible_get_child_count(raiz, nullptr);
        for (gint i = 0; i < cuantas; ++i) {
            if (AtspiAccessible* hija = atspi_accessible_get_child_at_index(raiz, i, nullptr)) {
                const Nodo nodo = leer(hija);
                if (nodo.visible || !solo_en_pantalla)
                    resultado.push_back(nodo);
                else
                    g_object_unref(hija);
            }
        }
        return resultado;
    }

    static void soltar(std::vector<Nodo>& nodos)
    {
        for (const Nodo& nodo : nodos)
            g_object_unref(nodo.objeto);
        nodos.clear();
    }

    // The node's middle on the screen.
    static bool centro(AtspiAccessible* objeto, int& x, int& y)
    {
        AtspiComponent* componente = atspi_accessible_get_component_iface(objeto);
        if (!componente)
            return false;
        AtspiRect* caja
            = atspi_component_get_extents(componente, ATSPI_COORD_TYPE_SCREEN, nullptr);
        g_object_unref(componente);
        if (!caja)
            return false;
        const bool valida = caja->width > 0 && caja->height > 0;
        x = caja->x + caja->width / 2;
        y = caja->y + caja->height / 2;
        g_free(caja);
        return valida;
    }

private:
    static Nodo leer(AtspiAccessible* objeto)
    {
        Nodo nodo{objeto, atspi_accessible_get_role(objeto, nullptr), {}, false};
        if (gchar* nombre = atspi_accessible_get_name(objeto, nullptr)) {
            nodo.nombre = nombre;
            g_free(nombre);
        }
        if (AtspiStateSet* estados = atspi_accessible_get_state_set(objeto)) {
            nodo.visible = atspi_state_set_contains(estados, ATSPI_STATE_SHOWING);
            g_object_unref(estados);
        }
        return nodo;
    }

    void visitar(AtspiAccessible* objeto, const std::function<bool(const Nodo&)>& visitante)
    {
        if (!visitante(leer(objeto)))
            return;
        const gint cuantas = atspi_accessible_get_child_count(objeto, nullptr);
        for (gint i = 0; i < cuantas; ++i) {
            if (AtspiAccessible* hija = atspi_accessible_get_child_at_index(objeto, i, nullptr)) {
                visitar(hija, visitante);
                g_object_unref(hija);
            }
        }
    }

    pid_t proceso_;
    AtspiAccessible* aplicacion_ = nullptr;
};

// What a screen reader does beside the user: goes through the whole tree of
// the program every 100 ms, reading each node's name, role, states and
// description. A process of its own, as a reader is.
int leer_sin_parar(pid_t proceso)
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    atspi_init();
    Arbol arbol(proceso);
    while (::kill(proceso, 0) == 0) {
        arbol.recorrer([](const Arbol::Nodo& nodo) {
            if (gchar* descripcion = atspi_accessible_get_description(nodo.objeto, nullptr))
                g_free(descripcion);
            return true;
        });
        dormir(100ms);
    }
    return 0;
}

class Lector {
public:
    explicit Lector(pid_t proceso)
    {
        pid_ = ::fork();
        if (pid_ == 0) {
            const std::string objetivo = std::to_string(proceso);
            ::execl("/proc/self/exe", "lector", "--lector", objetivo.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }

    ~Lector()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }

private:
    pid_t pid_ = -1;
};

// Where the controls are, in the main window's coordinates.
constexpr int usuario_x = 390, usuario_y = 187;
constexpr int aceptar_x = 450, aceptar_y = 238;
constexpr int pestana_estadistica_x = 472, pestana_estadistica_y = 9;

const std::string bda = "Pan/cereales b\xE1sicos/250/8/1/50/100/\r\n";
const std::string ud_con_numero_malo = "2\r\nPan\r\n100\r\nPan\r\ncien\r\n";
// What the program prints when it makes a close request again.
const std::string cierre_repetido = "de cierre no lleg";

// What the user does before the one close request.
enum class Secuencia {
    // A login stopped by a bad number in ud.dat; the close once the box is answered.
    tras_la_caja_de_ud,
    // The same box, closed with the window while it is open.
    con_la_caja_de_ud_abierta,
    // A login, then Tab and the arrow keys on the statistics tab.
    teclas_en_estadistica,
    // Nobody logged in, a screen reader on: a click on each tab after the
    // first and Ctrl+Tab from the user field, each answered by the gate's
    // box; the close as soon as the last box is gone from the tree.
    pestanas_sin_usuario_con_lector,
    // The box of the bad number in ud.dat, with a screen reader on; the close
    // as soon as it is gone from the tree.
    caja_de_ud_con_lector,
};

bool con_lector(Secuencia secuencia)
{
    return secuencia == Secuencia::pestanas_sin_usuario_con_lector
        || secuencia == Secuencia::caja_de_ud_con_lector;
}

struct Recuento {
    int vueltas = 0;
    int ignoradas = 0;
    int sin_preparar = 0;
    // Why each of those sessions stopped short.
    std::string sin_preparar_por_que;
    // How each of those programs ended, and what it printed.
    std::string salidas_con_error_por_que;
    // Logins made a second time because the first showed nothing at all.
    int entradas_repetidas = 0;
    // First close requests that the window had to make again.
    int cierres_repetidos = 0;
    int salidas_con_error = 0;
    // The program's windows when a close request was left unanswered.
    std::string ventanas_tras_ignorar;
    int sin_guardar = 0;
};

int vueltas(int por_defecto)
{
    // A longer soak when asked for.
    if (const char* valor = std::getenv("COMEDAL_VUELTAS_X11"))
        return std::max(1, std::atoi(valor));
    return por_defecto;
}

class CierreX11 : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(servidor->pantalla(), nullptr) << "Xvfb did not start";
        base = fs::temp_directory_path() / ("comedal_x11_" + std::to_string(::getpid()));
        fs::create_directories(base);
    }

    void TearDown() override
    {
        std::error_code error;
        fs::remove_all(base, error);
    }

    unsigned azar(unsigned hasta) { return generador() % hasta; }

    void pausa(unsigned desde, unsigned hasta)
    {
        dormir(std::chrono::milliseconds(desde + azar(hasta - desde)));
    }

    // Waits for a window of the program other than the main one.
    Window esperar_caja(Escritorio& escritorio, Programa& programa, Window principal,
                        std::chrono::milliseconds limite = 20s)
    {
        Window caja = 0;
        esperar(
            [&] {
                for (Window ventana : escritorio.ventanas(programa.pid())) {
                    if (ventana != principal)
                        caja = ventana;
                }
                return caja != 0;
            },
            limite);
        return caja;
    }

    // The user's name in the field and Aceptar; again selects what the field
    // holds first, so the name replaces it.
    void entrar(Escritorio& escritorio, Window principal, bool otra_vez = false)
    {
        escritorio.clic(principal, usuario_x, usuario_y);
        if (otra_vez)
            escritorio.tecla_con_control(XK_a);
        escritorio.teclear("ana");
        escritorio.clic(principal, aceptar_x, aceptar_y);
    }

    // A session that stopped short, with what a report needs to tell a crash
    // from a program that was only slow.
    void no_preparada(Recuento& recuento, int vuelta, Escritorio& escritorio,
                      Programa& programa, const fs::path& carpeta)
    {
        ++recuento.sin_preparar;
        recuento.sin_preparar_por_que += "\n  session " + std::to_string(vuelta) + ": program "
            + programa.final() + "; its windows:" + escritorio.describir(programa.pid())
            + "\n  its output: " + final_de(carpeta / "salida.txt");
    }

    // The box's button, where the tree puts it, while a box saying the text is
    // on screen; with en_pantalla false, while the box is in the tree at all.
    bool boton_de_caja(Arbol& arbol, const std::string& texto, int& x, int& y,
                       bool en_pantalla = true)
    {
        bool hallado = false;
        std::vector<Arbol::Nodo> ventanas = arbol.ventanas(en_pantalla);
        for (const Arbol::Nodo& ventana : ventanas) {
            if (ventana.rol != ATSPI_ROLE_ALERT && ventana.rol != ATSPI_ROLE_DIALOG)
                continue;
            bool dice = false;
            bool boton = false;
            arbol.recorrer(
                [&](const Arbol::Nodo& nodo) {
                    dice = dice || nodo.nombre.find(texto) != std::string::npos;
                    if (nodo.rol == ATSPI_ROLE_PUSH_BUTTON && (nodo.visible || !en_pantalla)
                        && !boton)
                        boton = en_pantalla ? Arbol::centro(nodo.objeto, x, y) : true;
                    return true;
                },
                ventana.objeto);
            hallado = hallado || (dice && boton);
        }
        Arbol::soltar(ventanas);
        return hallado;
    }

    // Whether a text field of the program holds the text.
    bool hay_campo_con(Arbol& arbol, const std::string& texto)
    {
        bool hallado = false;
        arbol.recorrer([&](const Arbol::Nodo& nodo) {
            if ((nodo.rol != ATSPI_ROLE_TEXT && nodo.rol != ATSPI_ROLE_ENTRY) || hallado)
                return !hallado;
            if (AtspiText* campo = atspi_accessible_get_text_iface(nodo.objeto)) {
                if (gchar* contenido = atspi_text_get_text(campo, 0, -1, nullptr)) {
                    hallado = texto == contenido;
                    g_free(contenido);
                }
                g_object_unref(campo);
            }
            return false;
        });
        return hallado;
    }

    // Waits for the box, clicks its button and returns as soon as the box has
    // gone from the tree. A click that missed, on a box still settling in its
    // place, is made again where the tree now puts the button.
    bool responder(Arbol& arbol, Escritorio& escritorio, const std::string& texto)
    {
        int x = 0;
        int y = 0;
        if (!esperar([&] { return boton_de_caja(arbol, texto, x, y); }, 20s))
            return false;
        pausa(50, 300);
        for (int intento = 0; intento < 4; ++intento) {
            escritorio.clic_en_pantalla(x, y);
            if (esperar([&] { return !boton_de_caja(arbol, texto, x, y); }, 5s))
                break;
            if (intento == 3)
                return false;
        }
        // Gone is off the screen for some readers, out of the tree for others.
        int otra_x = 0;
        int otra_y = 0;
        return azar(2) == 0
            || esperar([&] { return !boton_de_caja(arbol, texto, otra_x, otra_y, false); }, 20s);
    }

    // What a screen reader user does before the close; false when the program
    // did not get that far.
    bool como_con_lector(Secuencia secuencia, Escritorio& escritorio, Arbol& arbol,
                         Window principal)
    {
        if (secuencia == Secuencia::caja_de_ud_con_lector) {
            escritorio.clic(principal, usuario_x, usuario_y);
            escritorio.teclear("ana");
            // Keys reach the field by way of the accessibility bus, clicks do
            // not: the user goes on once the reader has said the name.
            if (!esperar([&] { return hay_campo_con(arbol, "ana"); }, 20s))
                return false;
            escritorio.clic(principal, aceptar_x, aceptar_y);
            return responder(arbol, escritorio, "ud.dat");
        }
        const std::string aviso = "sin antes identificarse";
        std::vector<std::pair<int, int>> pestanas;
        esperar(
            [&] {
                pestanas.clear();
                arbol.recorrer([&](const Arbol::Nodo& nodo) {
                    int x = 0;
                    int y = 0;
                    if (nodo.rol == ATSPI_ROLE_PAGE_TAB && Arbol::centro(nodo.objeto, x, y))
                        pestanas.emplace_back(x, y);
                    return nodo.rol != ATSPI_ROLE_PAGE_TAB;
                });
                return pestanas.size() == 6;
            },
            20s);
        if (pestanas.size() != 6)
            return false;
        for (std::size_t i = 1; i < pestanas.size(); ++i) {
            escritorio.clic_en_pantalla(pestanas[i].first, pestanas[i].second);
            if (!responder(arbol, escritorio, aviso))
                return false;
        }
        escritorio.clic(principal, usuario_x, usuario_y);
        pausa(20, 100);
        escritorio.tecla_con_control(XK_Tab);
        return responder(arbol, escritorio, aviso);
    }

    // One session, one close request. False when that request left the
    // program running.
    bool sesion(Secuencia secuencia, int vuelta, Recuento& recuento)
    {
        const fs::path carpeta = base / std::to_string(vuelta);
        fs::create_directories(carpeta / "ana");
        escribir(carpeta / "bda.dat", bda);
        if (secuencia == Secuencia::teclas_en_estadistica) {
            escribir(carpeta / "ana" / "personal.dat",
                     "Seleccionar\r\n0\r\n0\r\n0\r\nana\r\n\r\n0\r\n");
            escribir(carpeta / "ana" / "bsem.dat",
                     "1\r\n1/12/2026\r\n2000\r\n70\r\n80\r\n250\r\n");
        } else {
            escribir(carpeta / "ana" / "ud.dat", ud_con_numero_malo);
        }
        Escritorio escritorio(servidor->pantalla());
        Programa programa(carpeta, con_lector(secuencia));
        Window principal = 0;
        if (!esperar(
                [&] {
                    const auto ventanas = escritorio.ventanas(programa.pid());
                    principal = ventanas.empty() ? 0 : ventanas.front();
                    return principal != 0;
                },
                30s)) {
            no_preparada(recuento, vuelta, escritorio, programa, carpeta);
            return true;
        }
        escritorio.enfocar(principal);
        std::optional<Lector> lector;
        std::optional<Arbol> arbol;
        if (con_lector(secuencia)) {
            lector.emplace(programa.pid());
            arbol.emplace(programa.pid());
        }
        pausa(100, 300);
        if (con_lector(secuencia)) {
            if (!como_con_lector(secuencia, escritorio, *arbol, principal)) {
                no_preparada(recuento, vuelta, escritorio, programa, carpeta);
                return true;
            }
        } else {
            entrar(escritorio, principal);
        }
        if (con_lector(secuencia)) {
            // The close goes at once.
        } else if (secuencia == Secuencia::teclas_en_estadistica) {
            pausa(150, 350);
            escritorio.clic(principal, pestana_estadistica_x, pestana_estadistica_y);
            pausa(50, 150);
            static const KeySym teclas[] = {XK_Tab, XK_Tab, XK_Left, XK_Right, XK_Up, XK_Down};
            const unsigned pulsaciones = 3 + azar(8);
            for (unsigned i = 0; i < pulsaciones; ++i) {
                escritorio.tecla(teclas[azar(std::size(teclas))]);
                pausa(0, 40);
            }
        } else {
            Window caja = esperar_caja(escritorio, programa, principal, 10s);
            if (caja == 0 && programa.vivo()
                && escritorio.ventanas(programa.pid()) == std::vector<Window>{principal}) {
                // On a loaded machine a login typed the moment the window
                // appeared has been seen to leave no trace; the user types it
                // again, over what the field holds.
                ++recuento.entradas_repetidas;
                entrar(escritorio, principal, true);
                caja = esperar_caja(escritorio, programa, principal, 20s);
            }
            if (caja == 0) {
                no_preparada(recuento, vuelta, escritorio, programa, carpeta);
                return true;
            }
            pausa(50, 300);
            if (secuencia == Secuencia::tras_la_caja_de_ud) {
                escritorio.tecla(XK_Return);
                // Sometimes at once, sometimes once the box has gone.
                if (azar(2) == 0)
                    esperar([&] { return escritorio.ventanas(programa.pid()).size() == 1; },
                            20s);
            }
        }
        if (!con_lector(secuencia))
            pausa(0, 150);
        escritorio.pedir_cierre(principal);
        // Generous: a close that is answered at all is answered well within it.
        const bool cerrado = esperar([&] { return !programa.vivo(); }, 15s);
        if (!cerrado) {
            recuento.ventanas_tras_ignorar += "\n  session " + std::to_string(vuelta) + ":"
                + escritorio.describir(programa.pid());
            // The user asks again, as they would; the test goes on either way.
            escritorio.pedir_cierre(principal);
            esperar([&] { return !programa.vivo(); }, 3s);
            return false;
        }
        // The window makes a close it never saw once more, and says so: the
        // person asked once, but a dropped request is worth knowing about.
        if (leer(carpeta / "salida.txt").find(cierre_repetido) != std::string::npos)
            ++recuento.cierres_repetidos;
        if (!programa.salio_bien()) {
            ++recuento.salidas_con_error;
            recuento.salidas_con_error_por_que += "\n  session " + std::to_string(vuelta) + ": "
                + programa.final() + "; its output: " + final_de(carpeta / "salida.txt");
        }
        // The closing saved the food file in its own form, and wrote nothing
        // over the file that could not be read.
        if (leer(carpeta / "bda.dat") != bda
            || (secuencia != Secuencia::teclas_en_estadistica
                && leer(carpeta / "ana" / "ud.dat") != ud_con_numero_malo))
            ++recuento.sin_guardar;
        return true;
    }

    Recuento probar(Secuencia secuencia, int cuantas)
    {
        Recuento recuento;
        for (int vuelta = 0; vuelta < cuantas; ++vuelta) {
            ++recuento.vueltas;
            if (!sesion(secuencia, vuelta, recuento))
                ++recuento.ignoradas;
        }
        return recuento;
    }

    void comprobar(const Recuento& r)
    {
        EXPECT_EQ(r.sin_preparar, 0) << "sessions where the program did not get that far:"
                                     << r.sin_preparar_por_que;
        if (r.cierres_repetidos > 0)
            std::cout << r.cierres_repetidos << " of " << r.vueltas
                      << " first close requests were made again by the window\n";
        if (r.entradas_repetidas > 0)
            std::cout << r.entradas_repetidas << " of " << r.vueltas
                      << " logins were typed a second time\n";
        EXPECT_EQ(r.ignoradas, 0) << r.ignoradas << " of " << r.vueltas
                                  << " first close requests left the program running; its windows "
                                  << "then:" << r.ventanas_tras_ignorar;
        EXPECT_EQ(r.salidas_con_error, 0) << r.salidas_con_error_por_que;
        EXPECT_EQ(r.sin_guardar, 0) << "closings that did not leave the files as they should";
    }

    fs::path base;
    std::mt19937 generador{20261217};
};

TEST_F(CierreX11, TrasLaCajaDeUnNumeroMaloEnUdDat)
{
    comprobar(probar(Secuencia::tras_la_caja_de_ud, vueltas(50)));
}

TEST_F(CierreX11, ConLaCajaDeUnNumeroMaloAbierta)
{
    comprobar(probar(Secuencia::con_la_caja_de_ud_abierta, vueltas(20)));
}

TEST_F(CierreX11, TrasTabuladorYFlechasEnEstadistica)
{
    comprobar(probar(Secuencia::teclas_en_estadistica, vueltas(40)));
}

TEST_F(CierreX11, TrasLosAvisosDeLasPestanasConLectorDePantalla)
{
    ASSERT_FALSE(bus->linea().empty()) << "dbus-daemon did not start";
    comprobar(probar(Secuencia::pestanas_sin_usuario_con_lector, vueltas(15)));
}

TEST_F(CierreX11, TrasLaCajaDeUdDatConLectorDePantalla)
{
    ASSERT_FALSE(bus->linea().empty()) << "dbus-daemon did not start";
    comprobar(probar(Secuencia::caja_de_ud_con_lector, vueltas(30)));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--lector")
        return leer_sin_parar(static_cast<pid_t>(std::atoi(argv[2])));
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    ServidorX servidor_x;
    servidor = &servidor_x;
    // The bus and the readers find the server through the environment.
    ::setenv("DISPLAY", servidor_x.nombre().c_str(), 1);
    Servicio bus_de_sesion(orden_bus);
    bus = &bus_de_sesion;
    ::setenv("DBUS_SESSION_BUS_ADDRESS", bus_de_sesion.linea().c_str(), 1);
    atspi_init();
    return RUN_ALL_TESTS();
}
