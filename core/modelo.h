// The one data model of the program: plain records and fixed-capacity tables.
// Texts are Windows-1252 bytes; the window converts them only to show them.
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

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

// What the text fields of a food share: each reads as a std::string_view.
template<typename T>
class ComoTexto {
public:
    operator std::string_view() const { return yo().vista(); }
    std::string str() const { return std::string(yo().vista()); }
    std::size_t size() const { return yo().vista().size(); }
    bool empty() const { return yo().vista().empty(); }

    friend bool operator==(const T& a, std::string_view b) { return a.vista() == b; }
    // Only for two of a kind: a text becomes a string_view, not a T.
    template<typename U>
        requires std::is_same_v<U, T>
    friend bool operator==(const T& a, const U& b)
    {
        return a.vista() == b.vista();
    }
    template<typename Flujo>
        requires std::is_base_of_v<std::ostream, Flujo>
    friend Flujo& operator<<(Flujo& salida, const T& texto)
    {
        salida << texto.vista();
        return salida;
    }

private:
    const T& yo() const { return static_cast<const T&>(*this); }
};

// A food's name, kept inside the record: no name is longer than max_nombre,
// so a table of ten thousand foods needs no allocation per name. A longer
// text keeps its first max_nombre bytes, as when a file is read.
class NombreAlimento : public ComoTexto<NombreAlimento> {
public:
    NombreAlimento() = default;
    NombreAlimento(std::string_view texto) { *this = texto; }
    NombreAlimento(const char* texto) : NombreAlimento(std::string_view(texto)) {}
    NombreAlimento(const std::string& texto) : NombreAlimento(std::string_view(texto)) {}
    NombreAlimento& operator=(std::string_view texto)
    {
        largo_ = static_cast<std::uint8_t>(std::min(texto.size(), max_nombre));
        std::copy_n(texto.data(), largo_, bytes_.data());
        return *this;
    }
    NombreAlimento& operator=(const char* texto) { return *this = std::string_view(texto); }
    NombreAlimento& operator=(const std::string& texto) { return *this = std::string_view(texto); }
    std::string_view vista() const { return {bytes_.data(), largo_}; }

private:
    std::array<char, max_nombre> bytes_{};
    std::uint8_t largo_ = 0;
};

// A food's category: thousands of foods share a few of them, so each text is
// kept once for the whole program and the record points at it.
class Categoria : public ComoTexto<Categoria> {
public:
    Categoria() = default;
    Categoria(std::string_view texto) : texto_(compartida(texto)) {}
    Categoria(const char* texto) : Categoria(std::string_view(texto)) {}
    Categoria(const std::string& texto) : Categoria(std::string_view(texto)) {}
    Categoria& operator=(std::string_view texto)
    {
        if (vista() != texto)
            texto_ = compartida(texto);
        return *this;
    }
    Categoria& operator=(const char* texto) { return *this = std::string_view(texto); }
    Categoria& operator=(const std::string& texto) { return *this = std::string_view(texto); }
    std::string_view vista() const { return texto_ ? std::string_view(*texto_) : std::string_view(); }

private:
    // The one copy of `texto`; null for an empty one. Never freed.
    static const std::string* compartida(std::string_view texto);
    const std::string* texto_ = nullptr;
};

// Bytes of a food's bda.dat line after its seventh field (an extra column,
// or more foods joined by lone CRs), written back as they were. Almost every
// line has none, so the record holds only a pointer.
class RestoLinea : public ComoTexto<RestoLinea> {
public:
    RestoLinea() = default;
    RestoLinea(const RestoLinea& otro) { *this = otro.vista(); }
    RestoLinea(RestoLinea&&) noexcept = default;
    RestoLinea& operator=(const RestoLinea& otro)
    {
        if (this != &otro)
            *this = otro.vista();
        return *this;
    }
    RestoLinea& operator=(RestoLinea&&) noexcept = default;
    RestoLinea& operator=(std::string_view texto)
    {
        if (texto.empty())
            texto_.reset();
        else if (texto_)
            texto_->assign(texto);
        else
            texto_ = std::make_unique<std::string>(texto);
        return *this;
    }
    RestoLinea& operator=(const char* texto) { return *this = std::string_view(texto); }
    RestoLinea& operator=(const std::string& texto) { return *this = std::string_view(texto); }
    std::string_view vista() const { return texto_ ? std::string_view(*texto_) : std::string_view(); }

private:
    std::unique_ptr<std::string> texto_;
};

struct TAlimento {
    NombreAlimento nombre;
    Categoria categoria;
    std::int32_t energia = 0;
    std::int32_t proteinas = 0;
    std::int32_t grasas = 0;
    std::int32_t carbohidratos = 0;
    std::int32_t porcion = 0;
    RestoLinea resto{};
};

// The food table: capacidad_alimentos slots, stored in blocks made the first
// time a slot of theirs is written. A table of a thousand foods then does not
// pay, at every start, for nine thousand empty ones. Slots never move.
// A copy shares the blocks until one side writes to one of them: saving takes
// a copy for the writer's thread at the price of a few pointers.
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
            bloque = std::make_shared<Bloque>();
        else if (bloque.use_count() > 1)
            bloque = std::make_shared<Bloque>(*bloque);
        else
            // The last other owner, maybe on another thread, is done reading.
            std::atomic_thread_fence(std::memory_order_acquire);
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
    std::array<std::shared_ptr<Bloque>, (capacidad_alimentos + por_bloque - 1) / por_bloque>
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

// The twelve nutrients of nutrientes.dat beside the four of bda.dat, per
// 100 g of the food, in the order of the file's standard columns. A value
// the source does not give is unknown, never zero.
constexpr std::size_t num_nutrientes = 12;

struct ValoresNutrientes {
    std::array<double, num_nutrientes> valor{};
    std::uint16_t conocidos = 0;  // bit i: valor[i] is known

    bool conocido(std::size_t i) const { return (conocidos >> i) & 1u; }
    bool operator==(const ValoresNutrientes&) const = default;
};

// nutrientes.dat as read: the header line, then each line either read (its
// fields kept as written, so an unknown column goes back as it was) or kept
// byte for byte when it does not read.
struct TablaNutrientes {
    // A line read from the file keeps only its bytes and its values are read
    // from them when asked for: a file of ten thousand lines then takes
    // little more memory at start-up than its text.
    struct Linea {
        std::string_view bytes;  // the line without its end, in one of `textos`
        bool leida = false;
        std::uint32_t puesta = 0;  // a line set since: 1 + its values' place in `puestos`
    };
    std::string cabecera;
    // Field of each standard nutrient in a line; -1 when the header lacks it.
    std::array<int, num_nutrientes> columna{};
    std::size_t campos = 0;  // fields of a line, the name's included
    // Where the lines' bytes are: the file as read, then each line set since.
    // Never changed once made, so a copy of the table shares them.
    std::vector<std::shared_ptr<const std::string>> textos;
    std::vector<Linea> lineas;
    // The values of each line set since, as given; never changed once made.
    std::vector<ValoresNutrientes> puestos;
    // The last line read of each food's name (bytes as in bda.dat): open
    // addressing on the name, 1 + the line's index, 0 in a free slot.
    std::vector<std::uint32_t> indice_nombres;
    std::size_t nombres = 0;  // names in the index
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

    // The extra nutrients of the foods, by name; empty when nutrientes.dat is
    // missing. An unreadable one is never written.
    TablaNutrientes nutrientes;
    bool nutrientes_ilegible = false;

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
