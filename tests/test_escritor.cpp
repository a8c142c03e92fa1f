// The writer thread: one file's writes never overtake each other, a write not
// begun is replaced by a newer one of the same file, and results come back.
#include "core/escritor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <string>
#include <vector>

using namespace comedal;

namespace {

// Keeps the order in which tasks ran. The tasks run on the writer thread and hold a pointer to
// this object, so the lock guards the list and a Registro must outlive the writer; the tests
// declare it first.
class Registro {
public:
    EscritorFondo::Tarea tarea(std::string nombre, std::string error = {})
    {
        return [this, nombre, error] {
            const std::lock_guard bloqueo(cerrojo_);
            hechos_.push_back(nombre);
            return error;
        };
    }
    std::vector<std::string> hechos()
    {
        const std::lock_guard bloqueo(cerrojo_);
        return hechos_;
    }

private:
    std::mutex cerrojo_;
    std::vector<std::string> hechos_;
};

} // namespace

TEST(Escritor, UnaEscrituraPendienteSeSustituyeEnSuSitio)
{
    Registro registro;
    std::promise<void> soltar;
    std::promise<void> empezada;
    EscritorFondo escritor;
    // The first write holds the thread while the others queue behind it.
    escritor.encargar("a", [&] {
        empezada.set_value();
        soltar.get_future().wait();
        return std::string();
    });
    // Without this wait the first write might still be pending and a1 would replace it, so it
    // would never run.
    empezada.get_future().wait();
    escritor.encargar("a", registro.tarea("a1"));
    escritor.encargar("b", registro.tarea("b1"));
    escritor.encargar("a", registro.tarea("a2"));
    escritor.encargar("c", registro.tarea("c1", "lleno"));
    escritor.encargar("b", registro.tarea("b2"));
    EXPECT_TRUE(escritor.ocupado());
    soltar.set_value();
    escritor.esperar();

    EXPECT_FALSE(escritor.ocupado());
    // a2 takes the place a1 had, c1 joins the end and b2 takes the place of b1, so b2 still runs
    // before c1.
    EXPECT_EQ(registro.hechos(), (std::vector<std::string>{"a2", "b2", "c1"}));
    const auto hechos = escritor.recoger();
    // One result for the write that held the thread and one for each of a2, b2 and c1; the
    // replaced a1 and b1 leave none.
    ASSERT_EQ(hechos.size(), 4u);
    std::vector<std::string> claves, errores;
    for (const auto& hecho : hechos) {
        claves.push_back(hecho.clave);
        errores.push_back(hecho.error);
    }
    EXPECT_EQ(claves, (std::vector<std::string>{"a", "a", "b", "c"}));
    EXPECT_EQ(errores, (std::vector<std::string>{"", "", "", "lleno"}));
    EXPECT_TRUE(escritor.recoger().empty());
}

TEST(Escritor, AvisaTrasCadaEscrituraYTerminaLoEncargadoAlDestruirse)
{
    Registro registro;
    std::atomic<int> avisos = 0;
    {
        EscritorFondo escritor([&] { ++avisos; });
        // Fifty different keys, so no write replaces another. Leaving the block destroys the
        // writer, which must finish them all first.
        for (int i = 0; i < 50; ++i)
            escritor.encargar(std::to_string(i), registro.tarea(std::to_string(i)));
    }
    ASSERT_EQ(registro.hechos().size(), 50u);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(registro.hechos()[static_cast<std::size_t>(i)], std::to_string(i));
    EXPECT_EQ(avisos, 50);
}
