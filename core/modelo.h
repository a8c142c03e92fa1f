// The one data model of the program: plain records and fixed-capacity tables.
// Texts are Windows-1252 bytes; the window converts them only to show them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace comedal {

constexpr std::size_t max_nombre = 60;
constexpr std::size_t max_categoria = 40;
constexpr std::size_t max_fecha = 40;

constexpr std::size_t capacidad_alimentos = 10001;
// The editor stops one slot short of the table.
constexpr std::size_t limite_editor_alimentos = 10000;
constexpr std::size_t capacidad_dieta = 1025;
constexpr std::size_t capacidad_ejercicios = 513;
constexpr std::size_t dias_semana = 7;

struct TAlimento {
    std::string nombre;
    std::string categoria;
    std::int32_t energia = 0;
    std::int32_t proteinas = 0;
    std::int32_t grasas = 0;
    std::int32_t carbohidratos = 0;
    std::int32_t porcion = 0;
    // Bytes of the food's bda.dat line after its seventh field (an extra
    // column, or more foods joined by lone CRs), written back as they were.
    std::string resto{};
};

// The food table: capacidad_alimentos slots, stored in blocks made the first
// time a slot of theirs is written. A table of a thousand foods then does not
// pay, at every start, for nine thousand empty ones. Slots never move.
class TablaAlimentos {
public:
    static constexpr std::size_t por_bloque = 256;

    TablaAlimentos() = default;
    TablaAlimentos(const TablaAlimentos& otra);
    TablaAlimentos& operator=(const TablaAlimentos& otra);
    TablaAlimentos(TablaAlimentos&&) noexcept = default;
    TablaAlimentos& operator=(TablaAlimentos&&) noexcept = default;

    TAlimento& operator[](std::size_t i)
    {
        auto& bloque = bloques_[i / por_bloque];
        if (!bloque)
            bloque = std::make_unique<Bloque>();
        return (*bloque)[i % por_bloque];
    }
    // A slot never written reads as an empty food.
    const TAlimento& operator[](std::size_t i) const
    {
        const auto& bloque = bloques_[i / por_bloque];
        return bloque ? (*bloque)[i % por_bloque] : vacio_;
    }
    static constexpr std::size_t size() { return capacidad_alimentos; }

    template<typename Tabla, typename Elemento>
    class Iterador {
    public:
        Iterador(Tabla* tabla, std::size_t i) : tabla_(tabla), i_(i) {}
        Elemento& operator*() const { return (*tabla_)[i_]; }
        Elemento* operator->() const { return &(*tabla_)[i_]; }
        Iterador& operator++()
        {
            ++i_;
            return *this;
        }
        bool operator==(const Iterador& otro) const { return i_ == otro.i_; }

    private:
        Tabla* tabla_;
        std::size_t i_;
    };
    using iterator = Iterador<TablaAlimentos, TAlimento>;
    using const_iterator = Iterador<const TablaAlimentos, const TAlimento>;
    iterator begin() { return {this, 0}; }
    iterator end() { return {this, size()}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    using Bloque = std::array<TAlimento, por_bloque>;
    std::array<std::unique_ptr<Bloque>, (capacidad_alimentos + por_bloque - 1) / por_bloque>
        bloques_;
    static const TAlimento vacio_;
};

struct TEntradaDieta {
    std::string nombre;
    std::int32_t peso = 0;
};

struct TEjercicio {
    std::string nombre;
    std::int32_t minutos = 0;
};

// Fat comes before protein here, unlike TAlimento.
struct TDiaSemana {
    std::string fecha;
    std::int32_t energia = 0;
    std::int32_t grasas = 0;
    std::int32_t proteinas = 0;
    std::int32_t carbohidratos = 0;
};

// What the calculation chain computes from a user's data; a login starts
// them again from zero.
struct ValoresCalculados {
    std::int32_t peso_actual = 0;
    std::int32_t peso_deseado = 0;
    std::int32_t peso_ideal = 0;
    std::int32_t imc = 0;
    std::int32_t energia_reposo = 0;
    std::int32_t ajuste_objetivo = 0;
    std::int32_t gasto_actividad = 0;
    std::int32_t gasto_ejercicio = 0;
    std::int32_t energia_recomendada = 0;
    std::int32_t grasas_recomendadas = 0;
    std::int32_t carbohidratos_recomendados = 0;
    std::int32_t proteinas_recomendadas = 0;
    std::int32_t total_energia = 0;
    std::int32_t total_grasas = 0;
    std::int32_t total_proteinas = 0;
    std::int32_t total_carbohidratos = 0;
    std::int32_t media_energia = 0;
    std::int32_t media_grasas = 0;
    std::int32_t media_proteinas = 0;
    std::int32_t media_carbohidratos = 0;
    std::int32_t peso_final = 0;
};

struct Modelo : ValoresCalculados {
    TablaAlimentos alimentos;
    std::uint16_t num_alimentos = 0;
    // Raw bytes of bda.dat from the first line the table could not take (a bad
    // line or one past its capacity) to the end; written back unchanged so
    // that saving never drops foods that were not loaded.
    std::string alimentos_sin_cargar;
    // bda.dat exists but could not be read: the table is not its contents
    // and must never be written over it.
    bool bda_ilegible = false;

    std::array<TEntradaDieta, capacidad_dieta> dieta{};
    std::uint16_t num_dieta = 0;

    std::array<TEjercicio, capacidad_ejercicios> ejercicios{};
    std::uint16_t num_ejercicios = 0;

    std::array<TDiaSemana, dias_semana> base_semanal{};
    std::int32_t siguiente_dia = 0;

    // User files that could not be loaded whole at the last login: they keep
    // what they hold until the next login.
    struct {
        bool dieta = false;
        bool actividad = false;
        bool semana = false;
    } usuario_protegido;

    std::string categoria_sel;
    std::string alimento_sel;
    std::string carpeta_usuario;
    bool clave_rechazada = false;
};

// A stored text keeps at most its first `maximo` bytes.
std::string recortar(std::string_view texto, std::size_t maximo);

// The 17 categories of the food tab and the editor, in list order.
constexpr std::size_t num_categorias = 17;
extern const std::array<std::string_view, num_categorias> categorias;

} // namespace comedal
