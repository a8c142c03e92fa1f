/*
 * Reads the diary text into a list of day blocks, changes that list and writes it back. Each block
 * keeps its bytes beside its parsed fields, so days that were not touched, and blocks that do not
 * read, are written back exactly as they came. leer_diario parses through LectorBloque, while
 * dia_de_dieta and dia_de_entradas build new days through dia_con_totales, which fills fields and
 * bytes together. registrar_dia keeps date order and the capacity limit. For display and averages,
 * dias_recientes gives a newest-first list that dias_hasta and media_diario rely on.
 */
#include "user/diario.h"

#include "core/texto.h"
#include "food/nutrientes.h"
#include "user/pesos.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace comedal {

namespace {

// Reads one block from `inicio`; false when it does not read whole. `fin` is
// where the next block starts either way: after the closing empty line, or
// after the next empty line for a block that does not read.
class LectorBloque {
public:
    LectorBloque(std::string_view bytes, std::size_t inicio) : bytes_(bytes), pos_(inicio) {}

    // Expects to stand on the date line, so saltar_vacias goes first. The order is date, totals,
    // number of entries, then name, weight and values for each entry, an optional nutrient line
    // and the closing empty line. On false, `dia` may be half filled and the position is wherever
    // reading stopped.
    bool leer(DiaDiario& dia)
    {
        const auto fecha = linea();
        if (!fecha)
            return false;
        dia.dia = dia_de_fecha(*fecha);
        if (!dia.dia || !valores(dia.totales))
            return false;
        const auto cuantas = numero();
        // Checked before the resize, so a damaged count cannot ask for a huge allocation.
        if (!cuantas || *cuantas < 0 || static_cast<std::size_t>(*cuantas) > capacidad_dieta)
            return false;
        dia.entradas.resize(static_cast<std::size_t>(*cuantas));
        for (EntradaDiario& entrada : dia.entradas) {
            const auto nombre = linea();
            if (!nombre || !nombre_de_diario(*nombre))
                return false;
            entrada.nombre = *nombre;
            const auto peso = numero();
            if (!peso || *peso < 0 || !valores(entrada.valores))
                return false;
            entrada.peso = *peso;
        }
        auto cierre = linea();
        // Without the prefix this line must itself be the closing one; with it, the closing line
        // is the next.
        if (cierre && cierre->starts_with(prefijo_nutrientes)) {
            dia.nutrientes = nutrientes_de_linea(cierre->substr(prefijo_nutrientes.size()));
            if (!dia.nutrientes)
                return false;
            cierre = linea();
        }
        // The file's end closes the last block as well.
        return !cierre || cierre->empty();
    }

    static constexpr std::string_view prefijo_nutrientes = "nutrientes/";

    // "column:total:lacking/" for each of the twelve, in any order; a column
    // this version does not know is passed over.
    static std::optional<TotalesNutrientes> nutrientes_de_linea(std::string_view texto)
    {
        TotalesNutrientes totales;
        std::uint16_t vistos = 0;
        // Takes one field off the front at each turn. The final '/' is required: text left over
        // without one makes the whole line unreadable.
        while (!texto.empty()) {
            const std::size_t barra = texto.find('/');
            if (barra == std::string_view::npos)
                return std::nullopt;
            const std::string_view campo = texto.substr(0, barra);
            texto.remove_prefix(barra + 1);
            const std::size_t uno = campo.find(':');
            // Without a first colon the search starts at npos and finds nothing, so the one test
            // below covers both colons missing.
            const std::size_t dos = campo.find(':', uno == std::string_view::npos ? uno : uno + 1);
            if (dos == std::string_view::npos)
                return std::nullopt;
            const auto total = valor_nutriente_de_texto(campo.substr(uno + 1, dos - uno - 1));
            const auto faltan = entero_de_texto(campo.substr(dos + 1));
            // A comma in the total is refused whatever the number parser makes of it. The upper
            // limit is what the 16-bit sin_valor can hold. These checks come before the column
            // lookup, so a malformed field spoils the line even when its column is unknown.
            if (!total || campo.substr(uno + 1, dos - uno - 1).find(',') != std::string_view::npos
                || !faltan || *faltan < 0 || *faltan > 65535)
                return std::nullopt;
            const auto columna = std::find(columnas_nutrientes.begin(), columnas_nutrientes.end(),
                                           campo.substr(0, uno));
            if (columna == columnas_nutrientes.end())
                continue;
            const auto n = static_cast<std::size_t>(columna - columnas_nutrientes.begin());
            // One bit per column: a repeated column is refused here, and a missing one by the
            // comparison after the loop. With twelve columns the full mask is (1 << 12) - 1 =
            // 4095.
            if (vistos & (1u << n))
                return std::nullopt;
            vistos |= static_cast<std::uint16_t>(1u << n);
            totales.total[n] = *total;
            totales.sin_valor[n] = static_cast<std::uint16_t>(*faltan);
        }
        if (vistos != (1u << num_nutrientes) - 1)
            return std::nullopt;
        return totales;
    }

    // After a block that did not read: up to and past the next empty line.
    void saltar()
    {
        while (const auto texto = linea())
            if (texto->empty())
                return;
    }

    // Past the empty lines before a block; true when a block follows.
    bool saltar_vacias()
    {
        // pos_ moves only past empty lines, so on true it is at the first byte of the block's
        // first line.
        while (pos_ < bytes_.size()) {
            const Linea l = linea_en(bytes_, pos_);
            if (!l.texto.empty())
                return true;
            pos_ = l.siguiente;
        }
        return false;
    }

    // The start of the next block only after a successful leer or after saltar.
    std::size_t posicion() const { return pos_; }

private:
    // nullopt means the end of the text, which is different from an empty line; leer and saltar
    // both depend on telling them apart.
    std::optional<std::string_view> linea()
    {
        if (pos_ >= bytes_.size())
            return std::nullopt;
        const Linea l = linea_en(bytes_, pos_);
        pos_ = l.siguiente;
        return l.texto;
    }

    // A missing line and a line that is not a number give the same nullopt.
    std::optional<std::int32_t> numero()
    {
        const auto texto = linea();
        return texto ? entero_de_texto(*texto) : std::nullopt;
    }

    bool valores(Valores& destino)
    {
        for (std::int32_t& valor : destino) {
            const auto leido = numero();
            if (!leido)
                return false;
            valor = *leido;
        }
        return true;
    }

    // Only a view: the text must outlive the reader.
    std::string_view bytes_;
    std::size_t pos_;
};

void anadir_valores(std::string& salida, const Valores& valores)
{
    for (std::int32_t valor : valores)
        salida += entero_a_texto(valor) + "\r\n";
}

// A block that does not read may lack its closing empty line (the file's
// end); one is added after its bytes so that the next block stays apart.
void cerrar_bloque(DiaDiario& dia)
{
    // "x" becomes "x\r\n\r\n" and "x\n" becomes "x\n\r\n". The string is replaced and not edited,
    // because block lists already handed out by bloques_diario may share it.
    const std::string& b = *dia.bytes;
    const bool linea_vacia_al_final = b == "\n" || b == "\r\n" || b.ends_with("\n\n")
        || b.ends_with("\n\r\n");
    if (linea_vacia_al_final)
        return;
    dia.bytes = std::make_shared<const std::string>(b + (b.ends_with('\n') ? "\r\n"
                                                                            : "\r\n\r\n"));
}

// Writes the same layout that LectorBloque::leer reads, so a change to one needs the same change
// in the other. Names are not checked here; registrar_dia does that before a day enters the diary.
// A null `nutrientes` leaves the nutrient line out.
DiaDiario dia_con_totales(std::int32_t dia, std::vector<EntradaDiario> entradas,
                          const Valores& totales, const TotalesNutrientes* nutrientes)
{
    DiaDiario nuevo;
    nuevo.dia = dia;
    nuevo.totales = totales;
    nuevo.entradas = std::move(entradas);
    std::string bytes = fecha_de_dia(dia) + "\r\n";
    anadir_valores(bytes, nuevo.totales);
    bytes += entero_a_texto(static_cast<std::int64_t>(nuevo.entradas.size())) + "\r\n";
    for (const EntradaDiario& entrada : nuevo.entradas) {
        bytes += entrada.nombre + "\r\n" + entero_a_texto(entrada.peso) + "\r\n";
        anadir_valores(bytes, entrada.valores);
    }
    if (nutrientes) {
        // Kept to the thousandth: what the file holds is what reads back.
        TotalesNutrientes redondeados = *nutrientes;
        bytes += "nutrientes/";
        for (std::size_t n = 0; n < num_nutrientes; ++n) {
            double& total = redondeados.total[n];
            // 1.23456 becomes 1234.56, then 1235, then 1.235.
            total = std::nearbyint(total * 1000.0) / 1000.0;
            bytes += std::string(columnas_nutrientes[n]) + ':' + texto_valor_nutriente(total)
                + ':' + entero_a_texto(redondeados.sin_valor[n]) + '/';
        }
        bytes += "\r\n";
        nuevo.nutrientes = redondeados;
    }
    bytes += "\r\n";
    nuevo.bytes = std::make_shared<const std::string>(std::move(bytes));
    return nuevo;
}

// A block without a date never counts as older than anything, so min_element picks a dated day
// whenever there is one, and the first of several with the same date.
bool mas_antiguo(const DiaDiario& a, const DiaDiario& b)
{
    return a.dia && (!b.dia || *a.dia < *b.dia);
}

} // namespace

// Cuts the text into consecutive slices with nothing left out, so texto_diario on an unchanged
// result gives back the same bytes.
Diario leer_diario(std::string_view bytes)
{
    Diario diario;
    std::size_t inicio = 0;
    while (inicio < bytes.size()) {
        // Empty lines go with the block after them, or the last one.
        LectorBloque lector(bytes, inicio);
        if (!lector.saltar_vacias()) {
            if (!diario.dias.empty()) {
                DiaDiario& ultimo = diario.dias.back();
                ultimo.bytes = std::make_shared<const std::string>(
                    *ultimo.bytes + std::string(bytes.substr(inicio)));
            } else {
                // A text of nothing but empty lines has no block to carry them, so they are kept
                // apart and written first.
                diario.vacias = bytes.substr(inicio);
            }
            break;
        }
        const std::size_t bloque = lector.posicion();
        DiaDiario dia;
        if (!lector.leer(dia)) {
            // Drops the half-filled fields; an empty `dia` is what marks a block as unreadable
            // from here on.
            dia = {};
            // Skipping starts again from the block's first line, not from `inicio`: any empty
            // lines before the block would end the skip at once. It also keeps a failed read that
            // had already passed the closing line from swallowing the next block.
            lector = LectorBloque(bytes, bloque);
            lector.saltar();
        }
        dia.bytes = std::make_shared<const std::string>(
            bytes.substr(inicio, lector.posicion() - inicio));
        diario.dias.push_back(std::move(dia));
        inicio = lector.posicion();
    }
    return diario;
}

std::string texto_diario(const Diario& diario)
{
    return unir_bloques(bloques_diario(diario));
}

// Shares the blocks' strings instead of copying them. Since they are const and later changes to
// the diary swap pointers, the list keeps the contents it had when taken.
BloquesDiario bloques_diario(const Diario& diario)
{
    BloquesDiario bloques;
    bloques.reserve(diario.dias.size() + 1);
    if (!diario.vacias.empty())
        bloques.push_back(std::make_shared<const std::string>(diario.vacias));
    for (const DiaDiario& dia : diario.dias)
        bloques.push_back(dia.bytes);
    return bloques;
}

std::string unir_bloques(const BloquesDiario& bloques)
{
    // Sizes are added up first so that the text is allocated once.
    std::size_t tamano = 0;
    for (const auto& bloque : bloques)
        tamano += bloque->size();
    std::string salida;
    salida.reserve(tamano);
    for (const auto& bloque : bloques)
        salida += *bloque;
    return salida;
}

// The totals are taken from the model as they stand and not summed again from the entries. Each
// row's `alimento` must be a valid index into modelo.alimentos.
DiaDiario dia_de_dieta(std::int32_t dia, const Modelo& modelo,
                       const std::vector<FilaDieta>& filas, const TotalesNutrientes* nutrientes)
{
    const std::size_t cuantas = std::min<std::size_t>(modelo.num_dieta, capacidad_dieta);
    std::vector<EntradaDiario> entradas(cuantas);
    for (std::size_t i = 0; i < cuantas; ++i) {
        entradas[i].nombre = modelo.dieta[i].nombre;
        entradas[i].peso = modelo.dieta[i].peso;
    }
    // Each row adds the values of the last food of its entry's name, as the
    // totals do; the rows come in table order.
    std::vector<std::size_t> ultimo(cuantas, 0);
    // Two passes are needed because the last food is known only after all rows are seen. If entry
    // 0 has rows for foods 3 and 7, ultimo[0] ends as 7 and the second pass adds food 7's values
    // twice.
    for (const FilaDieta& fila : filas)
        if (fila.entrada < cuantas)
            ultimo[fila.entrada] = fila.alimento;
    for (const FilaDieta& fila : filas) {
        if (fila.entrada >= cuantas)
            continue;
        const TAlimento& alimento = modelo.alimentos[ultimo[fila.entrada]];
        EntradaDiario& entrada = entradas[fila.entrada];
        for (std::size_t n = 0; n < 4; ++n)
            entrada.valores[n] = saturar(
                std::int64_t{entrada.valores[n]}
                + valor_por_peso(alimento, entrada.peso, static_cast<Nutriente>(n)));
    }
    return dia_con_totales(dia, std::move(entradas),
                           {modelo.total_energia, modelo.total_grasas, modelo.total_proteinas,
                            modelo.total_carbohidratos},
                           nutrientes);
}

// Unlike dia_de_dieta, computes the totals from the entries. The sums are 64-bit and go through
// saturar only once complete, so no partial sum is cut short.
DiaDiario dia_de_entradas(std::int32_t dia, std::vector<EntradaDiario> entradas,
                          const TotalesNutrientes* nutrientes)
{
    std::array<std::int64_t, 4> sumas{};
    for (const EntradaDiario& entrada : entradas)
        for (std::size_t n = 0; n < 4; ++n)
            sumas[n] += entrada.valores[n];
    Valores totales{};
    for (std::size_t n = 0; n < 4; ++n)
        totales[n] = saturar(sumas[n]);
    return dia_con_totales(dia, std::move(entradas), totales, nutrientes);
}

// A line break inside a name would shift every line after it in the block. Both the reader and
// registrar_dia apply this rule, so what is written can be read back. An empty name passes.
bool nombre_de_diario(std::string_view nombre)
{
    return nombre.size() <= max_nombre
        && std::none_of(nombre.begin(), nombre.end(), [](char c) {
               // Where char is signed, accented Windows-1252 letters are negative and would pass
               // for control codes without the cast.
               const auto byte = static_cast<unsigned char>(c);
               return byte < 0x20 || byte == 0x7F;
           });
}

// The first entry whose name the diary cannot hold, or null when there is none. It points into
// `dia`, so it lasts only as long as those entries do.
const EntradaDiario* entrada_sin_anotar(const DiaDiario& dia)
{
    const auto mala = std::find_if(
        dia.entradas.begin(), dia.entradas.end(),
        [](const EntradaDiario& e) { return !nombre_de_diario(e.nombre); });
    return mala == dia.entradas.end() ? nullptr : &*mala;
}

bool diario_desbordado(const Diario& diario)
{
    // Blocks that do not read take up no capacity.
    return diario.dias.size() - dias_ilegibles(diario) > capacidad_diario;
}

ValoresDia valores_de_dia(const DiaDiario& dia)
{
    ValoresDia valores;
    valores.cuatro = dia.totales;
    valores.con_extra = dia.nutrientes.has_value();
    if (dia.nutrientes)
        valores.extra = *dia.nutrientes;
    return valores;
}

std::vector<TEntradaDieta> entradas_de_dieta(const std::vector<EntradaDiario>& entradas)
{
    std::vector<TEntradaDieta> dieta;
    dieta.reserve(entradas.size());
    for (const EntradaDiario& entrada : entradas)
        dieta.push_back({entrada.nombre, entrada.peso});
    return dieta;
}

// Searching from the end also means that the last block wins when a date is repeated, the same
// choice dias_recientes makes. Blocks without a date never match. The pointer goes stale when days
// are inserted or erased.
const DiaDiario* buscar_dia(const Diario& diario, std::int32_t dia)
{
    // Today is most often the last block.
    const auto hallado = std::find_if(diario.dias.rbegin(), diario.dias.rend(),
                                      [dia](const DiaDiario& d) { return d.dia == dia; });
    return hallado == diario.dias.rend() ? nullptr : &*hallado;
}

// Returns how many old days were dropped to make room. Zero therefore also covers a refused day
// and one that replaced a block of the same date; callers that need to tell them apart must check
// beforehand.
std::size_t registrar_dia(Diario& diario, DiaDiario nuevo)
{
    // A day the reader would refuse, or a file fuller than it may be, is not
    // written into.
    if (!nuevo.dia || entrada_sin_anotar(nuevo) || diario_desbordado(diario))
        return 0;
    auto& dias = diario.dias;
    const std::int32_t dia = *nuevo.dia;
    if (const DiaDiario* mismo = buscar_dia(diario, dia)) {
        // buscar_dia gives a const pointer, so its offset from the start is used to reach the
        // element that can be changed.
        dias[static_cast<std::size_t>(mismo - dias.data())] = std::move(nuevo);
        return 0;
    }
    // Before the first later day, so a clock set back keeps the file in order.
    const auto despues = std::find_if(dias.begin(), dias.end(),
                                      [dia](const DiaDiario& d) { return d.dia > dia; });
    // Must come before the insert, which invalidates `despues`. The block before may have been
    // closed only by the end of the file, and the new date line would otherwise run into it.
    if (despues != dias.begin())
        cerrar_bloque(*std::prev(despues));
    dias.insert(despues, std::move(nuevo));

    std::size_t fechados = dias.size() - dias_ilegibles(diario);
    std::size_t quitados = 0;
    // The diary was within capacity on entry, so at most one day goes. When a full diary receives
    // a day older than all the others, that new day is the one removed.
    for (; fechados > capacidad_diario; --fechados, ++quitados)
        dias.erase(std::min_element(dias.begin(), dias.end(), mas_antiguo));
    return quitados;
}

// Takes out a single block, the one buscar_dia finds; false when the date is not there.
bool quitar_dia(Diario& diario, std::int32_t dia)
{
    const DiaDiario* hallado = buscar_dia(diario, dia);
    if (!hallado)
        return false;
    diario.dias.erase(diario.dias.begin() + (hallado - diario.dias.data()));
    return true;
}

// Scales values recorded for one weight to another: 250 at 100 becomes 375 at 150. The division is
// done in double, so nothing is truncated before the final rounding. A base weight of zero or less
// gives all zeros instead of a division by zero.
Valores valores_a_peso(const Valores& base, std::int32_t peso_base, std::int32_t peso)
{
    Valores valores{};
    if (peso_base <= 0)
        return valores;
    for (std::size_t n = 0; n < 4; ++n)
        valores[n] = saturar(std::llrint(static_cast<double>(base[n]) / peso_base * peso));
    return valores;
}

std::size_t dias_ilegibles(const Diario& diario)
{
    return static_cast<std::size_t>(std::count_if(
        diario.dias.begin(), diario.dias.end(), [](const DiaDiario& d) { return !d.dia; }));
}

// The pointers lead into diario.dias, so the list must be built again after the diary changes.
std::vector<const DiaDiario*> dias_recientes(const Diario& diario)
{
    // From the end of a file in date order the days come newest first, so
    // the sort has little to do; of a repeated date the last one comes first.
    std::vector<const DiaDiario*> recientes;
    recientes.reserve(diario.dias.size());
    for (auto dia = diario.dias.rbegin(); dia != diario.dias.rend(); ++dia)
        if (dia->dia)
            recientes.push_back(&*dia);
    // The sort has to be stable: it keeps the last block of a repeated date in front, and unique
    // then keeps just that one.
    std::stable_sort(recientes.begin(), recientes.end(),
                     [](const DiaDiario* a, const DiaDiario* b) { return *a->dia > *b->dia; });
    recientes.erase(std::unique(recientes.begin(), recientes.end(),
                                [](const DiaDiario* a, const DiaDiario* b) {
                                    return *a->dia == *b->dia;
                                }),
                    recientes.end());
    return recientes;
}

// Drops days after `hoy` and needs the newest-first order of dias_recientes. With days 12, 10 and
// 9 and `hoy` 11, it returns 10 and 9; when every day is later, the result is empty.
std::vector<const DiaDiario*> dias_hasta(const std::vector<const DiaDiario*>& recientes,
                                        std::int32_t hoy)
{
    const auto primero = std::find_if(recientes.begin(), recientes.end(),
                                      [hoy](const DiaDiario* d) { return *d->dia <= hoy; });
    return {primero, recientes.end()};
}

MediaDiario media_diario(const std::vector<const DiaDiario*>& recientes, std::size_t ultimos,
                         std::int32_t energia_recomendada)
{
    MediaDiario media;
    // Counts recorded days, not calendar days: gaps between dates do not lower the average, and a
    // short diary averages what it has.
    media.dias = std::min(ultimos, recientes.size());
    std::array<std::int64_t, 4> sumas{};
    for (std::size_t i = 0; i < media.dias; ++i) {
        const Valores& totales = recientes[i]->totales;
        for (std::size_t n = 0; n < 4; ++n)
            sumas[n] += totales[n];
        // As the diet tab's labels turn red: at the recommendation or above.
        if (totales[0] >= energia_recomendada)
            ++media.por_encima;
    }
    // The test on media.dias avoids dividing by zero for an empty list. The integer division drops
    // the fraction: 1000 and 1001 average 1000.
    for (std::size_t n = 0; n < 4 && media.dias > 0; ++n)
        media.medias[n] = saturar(sumas[n] / static_cast<std::int64_t>(media.dias));
    return media;
}

} // namespace comedal
